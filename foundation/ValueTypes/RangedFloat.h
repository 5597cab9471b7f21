#pragma once
// A (min, max) pair that its setters keep inside a pair of limits.

#include <cstddef>
#include <string>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

struct RangedFloat {
    float min = 0.0f;
    float max = 0.0f;
    /// Lower bound for SetMin: a value at or below it is replaced by the limit itself.
    float minLimit = 0.0f;
    /// Upper bound for SetMax: a value at or above it is replaced by the limit itself.
    float maxLimit = 0.0f;

    /// All zero (the stored default).
    RangedFloat() = default;
    /// The pair, with limits one below `min` and one above `max`.
    RangedFloat(float minValue, float maxValue);
    /// The four values as given.
    RangedFloat(float minValue, float maxValue, float minLimitValue, float maxLimitValue);

    /// Accessors; only SetMin and SetMax keep to the limits.
    float GetMin() const { return min; }
    /// `min` = value when value > minLimit, else minLimit.
    void SetMin(float value);
    float GetMax() const { return max; }
    /// `max` = value when value < maxLimit, else maxLimit.
    void SetMax(float value);
    float GetMinLimit() const { return minLimit; }
    void SetMinLimit(float value) { minLimit = value; }
    float GetMaxLimit() const { return maxLimit; }
    void SetMaxLimit(float value) { maxLimit = value; }

    /// Equal `min` and `max`; the limits are not compared.
    bool Equals(const RangedFloat& other) const { return min == other.min && max == other.max; }
    /// Equals (!= follows).
    friend bool operator==(const RangedFloat& a, const RangedFloat& b) { return a.Equals(b); }
    /// Hash of (min, max).
    std::size_t GetHashCode() const;

    /// "Min: {0}, Max: {1}, Min Limit: {2}, Max Limit: {3}" with the four values.
    std::string ToString() const;

    /// Registers the record's fields (min, max, minLimit, maxLimit) in that order.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
