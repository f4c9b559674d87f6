/*
 * Checks the small value helpers, from dates and number formats to UTF-8 text, cryptography and
 * JSON, mostly at their edges: rounding, overflow, malformed input and damaged data. Bad input is
 * expected to give an empty result, except in JsonNode, whose errors name the document and the
 * field.
 */
#include <glm/vec3.hpp>
#include <gmock/gmock.h>

#include "engine/core/Crypto.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/core/JsonNode.h"
#include "engine/core/Text.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Dates, ReadAndWriteIso8601) {
    // The offset is behind UTC, so 23:30 plus 1:30 becomes 01:00 on the next day, which is 1 March
    // because 2024 has a 29 February.
    const DateTime instant = DateTime::Parse("2024-02-29T23:30:05.1234567-01:30").value();
    EXPECT_EQ(instant.ToIso(), "2024-03-01T01:00:05.1234567Z");
    EXPECT_EQ(instant.ToString("yyyyMMddTHHmmssfffZ"), "20240301T010005123Z");
    EXPECT_EQ(instant.UnixSeconds(), 1'709'254'805);
    EXPECT_EQ(instant.DayOfWeek(), 5);
    EXPECT_EQ(DateTime::Parse(instant.DayKey()), instant.Date());
    // In turn: empty, a day that 2023 lacks, hour 24, text after the zone, and a time that its
    // offset would move to before year 1.
    for (const char* bad : {"", "2023-02-29", "2024-01-01T24:00", "2024-01-01T10:00Zx", "0001-01-01T00:00+01"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(Dates, StayInsideTheCalendar) {
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).DayKey(), "9999-12-31");
    // Both the starting ticks and the added days lie far outside the range, so neither step may
    // overflow on the way to the first day.
    EXPECT_EQ(DateTime{INT64_MIN}.AddDays(-1e30).DayKey(), "0001-01-01");
}

TEST(Formats, WriteAndReadNumbers) {
    EXPECT_EQ(Format::Grouped(-123'456), "-123,456");
    EXPECT_EQ(Format::Grouped(1'000'000), "1,000,000");
    // Halves round away from zero; printf would round this one to even and write 2.
    EXPECT_EQ(Format::Fixed(2.5), "3");
    // Rounding leaves a negative zero, whose sign must not be shown.
    EXPECT_EQ(Format::Fixed(-0.04, 1), "0.0");
    EXPECT_EQ(Format::Trimmed(19.96), "20");
    // 90,061.9 s is 25 h, 1 min and 1 s: hours run on past 24 and the fraction is dropped.
    EXPECT_EQ(Format::HoursMinutesSeconds(90'061.9), "25:01:01");
    EXPECT_EQ(Format::ParseInt(" +12 "), 12);
    // The last one is one more than an int can hold.
    for (const char* bad : {"", "+-1", "1x", "2147483648"}) EXPECT_FALSE(Format::ParseInt(bad)) << bad;
    EXPECT_FALSE(Format::ParseDouble("nan"));
}

TEST(Utf8Text, IsMeasuredCutAndOrderedInUtf16Units) {
    // The emoji lies outside the basic plane and takes two units, so 1 + 1 + 2 = 4. A cut at 3
    // would split that pair, so the whole emoji goes.
    EXPECT_EQ(Text::Utf16Length("aب😀"), 4u);
    EXPECT_EQ(Text::TruncateUtf16("aب😀", 3), "aب");
    // The emoji's first unit is the surrogate 0xD83D, which is below 0xFF21, although its code
    // point is higher. Comparing UTF-8 bytes would give the opposite order.
    EXPECT_TRUE(Text::Utf16Less("😀", "\uFF21"));
    EXPECT_EQ(Text::Trim("\u00A0 é x\n"), "é x");
    EXPECT_EQ(Text::ToUpper("é\xFF"), "É\uFFFD");
    // An escape cut short at the end is kept as it stands.
    EXPECT_EQ(Text::UrlDecode(Text::UrlEncode("a/ب &") + "%4"), "a/ب &%4");
}

TEST(Cryptography, MatchesKnownValuesAndRefusesDamage) {
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::ToBase64Url("\xFB\xFF"), "-_8");
    EXPECT_EQ(Crypto::FromBase64Url("-_8"), "\xFB\xFF");
    for (const char* bad : {"QQ=", "Q=Q=", "====", "QQ*="}) EXPECT_FALSE(Crypto::FromBase64(bad)) << bad;

    std::string sealed = Crypto::Seal("secret", "token");
    EXPECT_EQ(Crypto::Unseal("secret", sealed), "token");
    EXPECT_FALSE(Crypto::Unseal("other", sealed));
    // One flipped bit must make Unseal return nothing instead of altered text.
    sealed[33] ^= 1;
    EXPECT_FALSE(Crypto::Unseal("secret", sealed));

    const Guid guid = Guid::New();
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_FALSE(Guid::Parse("-" + guid.ToHex()));
}

TEST(JsonNodes, ReadValuesAndNameTheFieldThatIsWrong) {
    const JsonNode car =
        JsonNode::Parse(R"({"size": [1, 2, 3], "gears": [{"ratio": "x"}], "price": 3000000000})", "car");
    EXPECT_EQ(car["size"].As<glm::vec3>().z, 3.f);
    EXPECT_THAT(car["size"].As<std::vector<int>>(), ElementsAre(1, 2, 3));
    // Looking inside a missing field gives another missing node, so a chain needs no checks and
    // the default applies at its end.
    EXPECT_EQ(car["body"]["doors"].Int(2), 2);

    const auto fails = [](const char* message) { return ThrowsMessage<JsonError>(HasSubstr(message)); };
    // A default stands in for a missing value only; one of the wrong type still throws.
    EXPECT_THAT([&] { car["gears"][0]["ratio"].Float(1); }, fails("car: gears[0].ratio must be a number"));
    EXPECT_THAT([&] { car["gears"][1]["ratio"].Float(); }, fails("car: gears[1].ratio is missing"));
    EXPECT_THAT([&] { car["price"].Int(); }, fails("car: price is out of range"));
    EXPECT_THAT([] { JsonNode::Parse("{\n,", "car"); }, fails("car: parse error at line 2"));
    // Nesting this deep must be refused before recursion can exhaust the stack.
    EXPECT_FALSE(JsonNode::TryParse(std::string(9999, '[') + std::string(9999, ']')));
}
