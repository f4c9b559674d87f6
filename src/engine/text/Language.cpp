/*
 * Keeps the code of the selected language and raises an event when Select puts a different one in
 * its place.
 */
#include "engine/text/Language.h"

#include "engine/core/RunLocal.h"

namespace language {
namespace {

RunLocal<std::string> selected{std::string(kEnglish)};
RunLocal<Event<>> changed;

}  // namespace

const std::string& Selected() {
    return *selected;
}

bool IsRightToLeft() {
    return *selected == kArabic;
}

bool Select(std::string_view code) {
    if (code != kEnglish && code != kArabic) return false;
    // Selecting the current language again succeeds without raising the event.
    if (code == *selected) return true;
    *selected = code;
    changed->Raise();
    return true;
}

Event<>& OnChanged() {
    return *changed;
}

}  // namespace language
