#pragma once
// Base of every row type. Generation of missing rows is a hook that no row type of this game
// uses: IsGenerateConfig stays false, so CH<T>::I never generates.
#include "config/i_cfg.hpp"

#include <span>

namespace Cfg::H {

class TBaseConfigEx {
public:
    virtual ~TBaseConfigEx() = default;
    virtual bool IsGenerateConfig() const { return m_IsGenerateConfig; }
    virtual void SetIsGenerateConfig(bool value) { m_IsGenerateConfig = value; }
    /// Fills the row for `id`; may throw, and must leave Id() equal to `id` to be kept.
    virtual void GenerateConfig(int /*id*/) {}
    virtual void GenerateConfig(std::span<const KvValue> /*arr*/) {}

private:
    bool m_IsGenerateConfig = false;
};

}  // namespace Cfg::H
