#pragma once
// The seven tables, one per row type. Code names a table by its class here
// (Cfg::C::CItem::I(id)); none is ever instantiated.
#include "config/ch.hpp"
#include "config/rows/c_all_player.hpp"
#include "config/rows/c_item.hpp"
#include "config/rows/c_knowledge.hpp"
#include "config/rows/c_magic.hpp"
#include "config/rows/c_pain.hpp"
#include "config/rows/c_prop.hpp"
#include "config/rows/c_qeru_recruit.hpp"

namespace Cfg::C {

class CAllPlayer : public H::CH<G::CAllPlayer> {};
class CItem : public H::CH<G::CItem> {};
class CKnowledge : public H::CH<G::CKnowledge> {};
class CMagic : public H::CH<G::CMagic> {};
class CPain : public H::CH<G::CPain> {};
class CProp : public H::CH<G::CProp> {};
class CQERURecruit : public H::CH<G::CQERURecruit> {};

}  // namespace Cfg::C
