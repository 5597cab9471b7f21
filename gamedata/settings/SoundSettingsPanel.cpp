#include "gamedata/settings/SoundSettingsPanel.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"

namespace Quorvane {

namespace {
/// Switches a source on or off. A looping source (the music) that is switched back on starts its clip again: a
/// source plays by itself only at its first switch-on, and the music must be heard again as soon as its switch
/// is on.
void Switch(engine::AudioSource* source, bool on) {
    if (!source) return;
    source->SetEnabled(on);
    if (on && source->loop && source->clip && !source->IsPlaying() && source->IsActiveAndEnabled()) source->Play();
}
void ShowValue(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}
} // namespace

GameData* SoundSettingsPanel::SettingsData() const {
    GlobalGameData* asset = settingsData.Get();
    return asset ? &asset->GlobalData : nullptr;
}

void SoundSettingsPanel::SetUp() {
    SoundSettingsOwner* owner = Owner();
    if (!owner) return;
    settingsData = owner->settings;
    SetDefaultSettings();
}

void SoundSettingsPanel::Paint(const engine::Handle<engine::GameObject>& high,
                               const engine::Handle<engine::GameObject>& low, bool on) const {
    if (engine::GameObject* h = high.Get())
        if (engine::Image* image = h->GetComponent<engine::Image>())
            image->color = on ? selectedColor : nonselectedColor;
    if (engine::GameObject* l = low.Get())
        if (engine::Image* image = l->GetComponent<engine::Image>())
            image->color = on ? nonselectedColor : selectedColor;
}

void SoundSettingsPanel::ShowSoundSettings(bool masterSilences) {
    const GameData* data = SettingsData();
    SoundSettingsOwner* owner = Owner();
    if (!data || !owner) return;
    const GameData shown = *data; // the sliders' callbacks may write the record while it is shown
    ShowValue(masterSlider, shown.MasterVolume);
    ShowValue(musicSlider, shown.MusicVolume);
    ShowValue(sfxSlider, shown.SFXVolume);
    Paint(masterHigh, masterLow, shown.masterVolume);
    Switch(owner->MusicSource(), shown.masterVolume);
    Switch(owner->EffectSource(), shown.masterVolume);
    const bool gate = !masterSilences || shown.masterVolume;
    Paint(sfxHigh, sfxLow, shown.sfxVolume);
    Switch(owner->EffectSource(), shown.sfxVolume && gate);
    Paint(musicHigh, musicLow, shown.musicVolume);
    Switch(owner->MusicSource(), shown.musicVolume && gate);
}

void SoundSettingsPanel::SetMasterVolume(float value) {
    if (SoundSettingsOwner* owner = Owner()) owner->SetMasterLevel(value);
}
void SoundSettingsPanel::SetMusicLevel(float value) {
    if (SoundSettingsOwner* owner = Owner()) owner->SetBackgroundMusicLevel(value);
}
void SoundSettingsPanel::SetSFXVolume(float value) {
    if (SoundSettingsOwner* owner = Owner()) owner->SetSFXLevel(value);
}

// Each switch flips by its own flag in the record, the state it shows: deciding by a source's enabled state would
// leave a switch that shows on still on after a press whenever the source was silenced by another switch.
void SoundSettingsPanel::SetMaster() {
    SoundSettingsOwner* owner = Owner();
    GameData* data = SettingsData();
    if (!owner || !data) return;
    const bool on = !data->masterVolume;
    Paint(masterHigh, masterLow, on);
    Switch(owner->MusicSource(), on);
    Switch(owner->EffectSource(), on);
    data->masterVolume = on;
}

void SoundSettingsPanel::SetMusic() {
    SoundSettingsOwner* owner = Owner();
    GameData* data = SettingsData();
    if (!owner || !data) return;
    const bool on = !data->musicVolume;
    Paint(musicHigh, musicLow, on);
    Switch(owner->MusicSource(), on);
    data->musicVolume = on;
}

void SoundSettingsPanel::SetSFX() {
    SoundSettingsOwner* owner = Owner();
    GameData* data = SettingsData();
    if (!owner || !data) return;
    const bool on = !data->sfxVolume;
    Paint(sfxHigh, sfxLow, on);
    Switch(owner->EffectSource(), on);
    data->sfxVolume = on;
}

void SoundSettingsPanel::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SoundSettingsPanel, engine::Behaviour, Quorvane);
    TESS_FIELD(t, masterSlider);
    TESS_FIELD(t, musicSlider);
    TESS_FIELD(t, sfxSlider);
    TESS_FIELD(t, autofireButton);
    TESS_FIELD(t, autoFireHigh);
    TESS_FIELD(t, autoFireLow);
    TESS_FIELD(t, masterButton);
    TESS_FIELD(t, masterHigh);
    TESS_FIELD(t, masterLow);
    TESS_FIELD(t, musicButton);
    TESS_FIELD(t, musicHigh);
    TESS_FIELD(t, musicLow);
    TESS_FIELD(t, sfxButton);
    TESS_FIELD(t, sfxHigh);
    TESS_FIELD(t, sfxLow);
    TESS_FIELD(t, selectedColor);
    TESS_FIELD(t, nonselectedColor);
    TESS_METHOD(t, SetMasterVolume);
    TESS_METHOD(t, SetMusicLevel);
    TESS_METHOD(t, SetSFXVolume);
    TESS_METHOD(t, SetAutoFire);
    TESS_METHOD(t, SetMaster);
    TESS_METHOD(t, SetMusic);
    TESS_METHOD(t, SetSFX);
    TESS_METHOD(t, SetDefaultSettings);
}

} // namespace Quorvane
