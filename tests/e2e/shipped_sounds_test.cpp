// Every sound the shipped scene and templates name loads as the clip it is meant to be, and each
// of the fighters' feedback groups carries its own sound.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "game/battle_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "support/env_guard.hpp"
#include "support/temp_assets.hpp"
#include "toolkit/feedback_sound.hpp"
#include "toolkit/feedbacks.hpp"
#include "toolkit/sound_manager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace Velk::Engine {
namespace {

// Checks the shipped sounds from two sides. One test walks the JSON of the prefabs and the main
// scene for sound addresses, adds the WAV files on disk, loads each one and compares its length
// with the table below. The other loads the main scene without waking it and follows the
// references from the battle manager through both characters to their feedback groups, comparing
// the address of the clip at the end. Both start and finish with the asset cache emptied, so no
// clip loaded elsewhere is reused.
constexpr const char* kSound = "Assets/Quillmoor/Res/Sound/";

// Seconds of each shipped clip: short effects, and tracks long enough to loop without tiring.
const std::map<std::string, float> kLengths = {
    {"Builtin/Sound/Click", 0.06f},
    {std::string(kSound) + "Hit.wav", 0.2f},
    {std::string(kSound) + "CriticalHit.wav", 0.5f},
    {std::string(kSound) + "Miss.wav", 0.32f},
    {std::string(kSound) + "Heal.wav", 0.8f},
    {std::string(kSound) + "Block.wav", 0.32f},
    {std::string(kSound) + "Death.wav", 1.2f},
    {std::string(kSound) + "Buy.wav", 0.4f},
    {std::string(kSound) + "Sell.wav", 0.4f},
    {std::string(kSound) + "Refresh.wav", 0.4f},
    {std::string(kSound) + "Shop.wav", 12.f},
    {std::string(kSound) + "Battle.wav", 12.f},
};

// Every string in the JSON that names a sound: a WAV file or a synthesised clip.
void CollectSounds(const Platform::Json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.ends_with(".wav") || s.starts_with("Builtin/Sound/")) out.insert(s);
    } else if (j.is_structured()) {
        // Iterating a JSON object yields its member values, so a key that looks like a sound
        // address is not collected. Numbers, booleans and null match neither branch and end the
        // recursion.
        for (const auto& item : j) CollectSounds(item, out);
    }
}

class ShippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("QUILLMOOR_ASSET_DIR", nullptr);  // the source tree's assets/
        // Unloading comes after the directory is chosen, so whatever is loaded next is read from
        // that directory and not kept from an earlier test.
        Platform::Assets::UnloadAll();
    }
    void TearDown() override { Platform::Assets::UnloadAll(); }
    TestSupport::EnvGuard env;
};

TEST_F(ShippedSounds, EverySoundNamedOrShippedLoadsWithItsLength) {
    std::set<std::string> named;
    auto files = AssetsTest::AddressesEndingIn(".prefab");
    files.push_back("Assets/Scenes/Main.scene.json");
    for (const std::string& address : files) {
        const auto text = Platform::Files::ReadAll(*Platform::Files::AssetPath(address));
        ASSERT_TRUE(text) << address;
        CollectSounds(Platform::Json::parse(*text), named);
    }
    // A floor of 1 + 6 + 2 = 9 distinct addresses. Without it, a walk that collected nothing would
    // go unnoticed, because the WAV files added below would still fill the loop.
    EXPECT_GE(named.size(), 9u) << "the click, six blows and two tracks";
    std::set<std::string> all = named;
    // The union covers both directions: an address that is named but has no file fails to load,
    // and a file that nothing names must still load and have a listed length.
    for (const std::string& address : AssetsTest::AddressesEndingIn(".wav")) all.insert(address);

    // Capturing starts before the first load, so an error logged while loading fails the test even
    // if a usable clip comes back.
    Platform::Log::Capture log;
    for (const std::string& address : all) {
        SCOPED_TRACE(address);
        auto clip = Platform::Assets::Load<Platform::AudioClip>(address);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->samples.empty());
        // The sample count covers all channels together, so it is divided by channels and then by
        // frequency: 1,058,400 samples in stereo at 44,100 Hz give 12 seconds. The cast to double
        // comes first to keep the division from truncating.
        EXPECT_FLOAT_EQ(clip->length, float(double(clip->samples.size()) / clip->channels / clip->frequency));
        const auto expected = kLengths.find(address);
        // Adding a sound to the assets also means adding its length to kLengths. This has to be an
        // ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(expected, kLengths.end()) << "a sound with no length on the list";
        EXPECT_NEAR(clip->length, expected->second, 1e-3f);
    }
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(ShippedSounds, EachFeedbackGroupAndTrackHasTheSoundMeantForIt) {
    Platform::Scene scene(Platform::SceneKind::Assets);  // wired, but nothing wakes
    ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    auto address = [](const Velk::Tool::AudioClipRef& clip) {
        return Platform::Assets::AddressOf(clip.get()).value_or("(none)");
    };
    // Failures come back as text that can't equal an address, so the caller's comparison reports
    // them with its own line. The ASSERT macros can't be used here because they need a function
    // returning void.
    auto soundOf = [&](const Platform::Ref<Velk::Tool::Feedbacks>& group) -> std::string {
        if (!group.Get()) return "(no group)";
        const auto* sound = group->gameObject().GetComponent<Velk::Tool::FeedbackSound>();
        if (!sound) return "(no sound)";
        EXPECT_EQ(sound->_SoundManagerTracks, Velk::Tool::SoundManagerTracks::Sfx);
        // The right clip at zero volume would pass the address check and still be silent.
        EXPECT_GT(sound->Voluem_float, 0);
        return address(sound->AC);
    };
    auto* battle = scene.FindObjectOfType<BattleManager>(true);
    ASSERT_NE(battle, nullptr);
    for (const Platform::Ref<Character>* side : {&battle->Player_Character, &battle->Enemy_Character}) {
        ASSERT_NE(side->Get(), nullptr);
        SCOPED_TRACE((*side)->gameObject().name);
        const Health* health = (*side)->gameObject().GetComponent<Health>();  // taken when it wakes
        const CharacterShield* shield = (*side)->_CharacterShield.Get();
        ASSERT_TRUE(health && shield);
        const std::string s = kSound;
        EXPECT_EQ(soundOf(health->Damage_Feedbacks), s + "Hit.wav");
        EXPECT_EQ(soundOf(health->CriticalHitDamage_Feedbacks), s + "CriticalHit.wav");
        EXPECT_EQ(soundOf(health->MissedDamage_Feedbacks), s + "Miss.wav");
        EXPECT_EQ(soundOf(health->AddHealeth_Feedbacks), s + "Heal.wav");
        EXPECT_EQ(soundOf(health->Dead_Feedbacks), s + "Death.wav");
        EXPECT_EQ(soundOf(shield->Block_Feedbacks), s + "Block.wav");
    }
    EXPECT_EQ(address(battle->Store_AudioClip), std::string(kSound) + "Shop.wav");
    EXPECT_EQ(address(battle->Battle_AudioClip), std::string(kSound) + "Battle.wav");
    auto* sound = scene.FindObjectOfType<Velk::Tool::SoundManager>(true);
    ASSERT_NE(sound, nullptr);
    // The sound manager's own background clip is expected to be the shop track as well, so
    // replacing that track means changing both references.
    EXPECT_EQ(address(sound->BG_AudioClip), std::string(kSound) + "Shop.wav");
}

}  // namespace
}  // namespace Velk::Engine
