#pragma once
// The source tree's assets and tables in place of a test's own.
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "platform/assets/assets.hpp"
#include "support/env_guard.hpp"

namespace Velk::Engine::Testing {

/// The source tree's assets and tables in place of a test's own, read afresh; `env` restores the
/// asset folder when it goes.
inline void UseShippedAssets(TestSupport::EnvGuard& env) {
    env.Set("QUILLMOOR_ASSET_DIR", nullptr);
    Platform::Assets::UnloadAll();
    Cfg::H::TableTexts::SetFolder({});
    Cfg::C::CItem::UnInit();
}

/// Forgets what UseShippedAssets read.
inline void ForgetShippedAssets() {
    Platform::Assets::UnloadAll();
    Cfg::C::CItem::UnInit();
}

/// The source tree's assets, the screens' shipped templates among them, while this lives.
class ShippedAssets {
public:
    ShippedAssets() { UseShippedAssets(env_); }
    ~ShippedAssets() { ForgetShippedAssets(); }
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

private:
    TestSupport::EnvGuard env_;
};

}  // namespace Velk::Engine::Testing
