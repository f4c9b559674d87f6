#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/text/Font.h"
#include "engine/ui/Label.h"

/// One bubble of the chat list: the sender's name, the text and its time. Names and texts are shown as they are,
/// never read as markup, each in the font and direction of its own script.
class MessageItem : public Component {
public:
    Ref<Label> userNameText;
    Ref<Label> messageText;
    Ref<Label> timeText;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    void SetMessage(const std::string& user, const std::string& message, std::int64_t timestamp);

    /// "09:30 PM" on the day of `now`, else "28 Dec  09:30 PM", by the device's clock; the same in every language.
    static std::string FormatTime(std::int64_t unixMilliseconds, DateTime now);

private:
    void Write(Label& label, const std::string& text) const;
};
