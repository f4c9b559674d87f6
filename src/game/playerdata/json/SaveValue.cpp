/*
 * Finds a member by scanning the object's members in stored order, so the first of two equal names
 * wins.
 */
#include "game/playerdata/json/SaveValue.h"

#include <algorithm>
#include <utility>

const SaveValue* SaveValue::Find(std::string_view name) const {
    const Members* members = As<Members>();
    if (!members) return nullptr;
    const auto member = std::ranges::find(*members, name, &Member::name);
    return member != members->end() ? &member->value : nullptr;
}

SaveValue* SaveValue::Find(std::string_view name) {
    // Without as_const this overload would call itself forever.
    return const_cast<SaveValue*>(std::as_const(*this).Find(name));
}
