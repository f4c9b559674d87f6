/*
 * Fills one chat bubble, choosing font and direction for the name and the text separately, so a
 * Latin name can stand above an Arabic message. The time is formatted once, when the message is
 * set.
 */
#include "game/social/chat/MessageItem.h"

#include <array>

#include <fmt/format.h>

#include "game/social/chat/LanguageUtil.h"

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void MessageItem::SetMessage(const std::string& user, const std::string& message, std::int64_t timestamp) {
    if (userNameText) Write(*userNameText, user);
    if (messageText) Write(*messageText, message);
    if (timeText) timeText->SetText(FormatTime(timestamp, DateTime::UtcNow()));
}

void MessageItem::Write(Label& label, const std::string& text) const {
    const bool arabic = LanguageUtil::ContainsArabic(text);
    label.format.font = arabic ? arabicFont : englishFont;
    label.format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    label.format.rich = false;
    label.SetText(text);
}

std::string MessageItem::FormatTime(std::int64_t unixMilliseconds, DateTime now) {
    const DateTime local = DateTime::FromUnixMilliseconds(unixMilliseconds).ToLocal();
    // The time comes from the sender's record and may be out of range; such a bubble gets an empty
    // time.
    if (!local.IsValid()) return {};
    const DateTime::Fields time = local.ToFields();
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 21 becomes 9 PM.
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    const std::string clock = fmt::format("{:02}:{:02} {}", hour, time.minute, time.hour < 12 ? "AM" : "PM");
    // Both dates are local, so the short form ends at the device's midnight.
    if (local.Date() == now.ToLocal().Date()) return clock;
    return fmt::format("{:02} {}  {}", time.day, kMonths[time.month - 1], clock);
}
