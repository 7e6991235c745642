/*
 * Looks up and appends entries of one library category; AddItem asks HasItem first, so adding a
 * name twice leaves the first entry and its date unchanged.
 */
#include "game/config/LibrarySave.h"

#include <algorithm>

namespace game {

bool LibrarySave::HasItem(const std::string& codeName) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const ItemSave& item) { return item.CodeName == codeName; });
}

void LibrarySave::AddItem(const std::string& codeName) {
    if (HasItem(codeName)) return;
    ItemSave item;
    item.CodeName = codeName;
    item.NgayHetHan = ToStringCached(TypeTimeHSD::NONE);
    items.push_back(std::move(item));
}

}  // namespace game
