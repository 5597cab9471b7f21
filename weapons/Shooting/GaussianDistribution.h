#pragma once
// Normal random numbers by the polar method: each draw makes two values and keeps the second for the next call.
// The engine's random source gives the uniform numbers, so a deterministic engine repeats its draws.

namespace VeloranFPSRuntime::WeaponModules {

class GaussianDistribution {
public:
    /// A standard normal value.
    float Next();
    /// A normal value of the given mean and standard deviation.
    float Next(float mean, float sigma);
    /// A normal value redrawn until it lies in [min, max]. A range the distribution reaches rarely or never (no
    /// width, or far in a tail) does not hang: after kMaxRedraws draws the last value is limited to the range.
    float Next(float mean, float sigma, float min, float max);

    /// Redraws before a value is limited to the range.
    static constexpr int kMaxRedraws = 64;

    float _spareResult = 0.0f;
    bool _nextResultReady = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
