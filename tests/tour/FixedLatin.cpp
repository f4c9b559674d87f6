#include "tour/FixedLatin.h"

#include <cctype>
#include <regex>
#include <set>

#include "content/cars/Cars.h"
#include "game/economy/catalogue/GarageDatabase.h"

namespace {

/// Texts that stay in English in both languages, most of them fixed so by the game's design: the ad notice, the
/// engine parts' screens, the control schemes, the room kinds; and the notices that come before a language is chosen,
/// which show both. Longest first within each group, so that none hides a part of another.
const std::vector<std::string> kFixedTexts = {
    "The driving in this game is fiction. Never copy it on a real road: obey the traffic laws, wear your seat belt "
    "and look after the people around you.",
    "Some rewards are earned by watching ads. May they be chosen to suit you? Either way you can play the whole game.",
    "Watch an advertisement to earn rewards",
    "Slot: ENGINE | Current:",
    "Keep it in the game",
    "Choose your language",
    "Ads and your privacy",
    "Already Owned",
    "ADVERTISEMENT",
    "Engine Level:",
    "Downloading:",
    "Equipped:",
    "No thanks",
    "EQUIPPED",
    "Continue",
    "Steering",
    "[LOCKED]",
    "Buttons",
    "Private",
    "English",
    "Owned:",
    "LOCKED",
    "Public",
    "Price:",
    "Slot:",
    "OWNED",
    "Allow",
    "EQUIP",
    "None",
    "Gyro",
    "Wait",
    "BUY",
    "Lvl",
    // The store's free items and ad buttons; the parts of a free item's name follow "Watch ad to get".
    "Watch ad to get reward",
    "Watch ad to get",
    "resets tomorrow",
    "Reseting...",
    "Watch Ad",
    "Coins",
    "Gold",
    "Keys",
    "AD",
    // The Latin letters of the level plates and the calendar's plate, which a plate shows beside the Arabic ones.
    "A A A",
    "L G D",
    "R M D",
    // The tire challenge's own.
    "Getting Ready…",
    "COMBO x",
    "Combo x",
    "+1 Tire",
    "SAFE",
    "GO!",
    // The seven-day reward's banners.
    "Next reward in: Ready now",
    "Loading Data From Server...",
    "Reward Available!",
    "Unlock Day",
    "reward for",
    "Gold?",
    "Ends in",
    "Next reward in",
    // The mark of the room's master in the drive's list of players.
    " (Host)",
    // What the tours' players typed.
    "A player with a name far too long for the room that it has been given",
    "driver@example.com",
    "amal@example.com",
    "Anyone up for a night run on the coast road?",
    "On my way, saving you a spot",
    "Meet at the dunes, follow me",
    "Coming, 2 minutes",
    "Two is company",
    "Yalla!",
    "Night run",
    "DRIFT KING",
    // The tandem's own: its warnings and the run recorder.
    "No replays yet.",
    "SAVED REPLAYS",
    "Enter name...",
    "GET BEHIND!",
    "SAVE REPLAY",
    "Evening run",
    "STOP GHOST",
    "Recording!",
    "START REC",
    "TOO FAR!",
    "Stopped",
    "Failed!",
    "frames",
    "GHOSTS",
    "Ghost:",
    "CANCEL",
    "Saved",
    "CLOSE",
    "SAVE",
    "STOP",
    // The friends', profile's and leaderboards' own.
    "ID : N/A",
    "ID :",
    "Tires",
    "Drift",
    "Score",
    "tonight",
    // The chat's own marks, the same in both languages: the player's name and the time of a message.
    "Player",
    "Me",
    "AM",
    "PM",
};

/// Names and units. The car names are added to them.
const std::vector<std::string> kNamesAndUnits = {
    // clang-format off
    // The game and its social pages.
    "Skarvel", "Discord", "Instagram", "TikTok", "X",
    // Units, signs and gears; thousands, millions and billions.
    "FPS", "KM", "H", "MPH", "XP", "L", "N", "R", "s", "V", "x", "K", "M", "B", "h", "m", "HP", "pts", "Day",
    // The players and rooms of the tours.
    "Omar", "Faisal", "Dunes", "guest", "Salem", "Layla", "Reem", "Noura", "Khalid", "AbdulrahmanAlQahtani",
    // The units of the profile's statistics, and of the countdowns to a leaderboard's reset.
    "km", "d",
    "Omar", "Faisal", "Dunes", "Mona", "guest",
    // clang-format on
};

void AddWordsOf(std::string_view text, std::set<std::string>& words) {
    std::string word;
    for (const char c : std::string(text) + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(std::exchange(word, ""));
        }
    }
}

std::set<std::string> AllowedWords() {
    std::set<std::string> words(kNamesAndUnits.begin(), kNamesAndUnits.end());
    for (const CarDefinition& car : cars::Catalogue()->cars) AddWordsOf(car.displayName, words);
    return words;
}

}  // namespace

std::vector<std::string> UnexpectedLatinWords(std::string_view shown) {
    static const std::set<std::string> allowed = AllowedWords();
    // Player ids are shown whole or shortened; their hexadecimal digits are no words.
    static const std::regex kPlayerId(R"([0-9a-f]{8}[0-9a-f-]*)");
    std::string text = std::regex_replace(std::string(shown), kPlayerId, " ");
    // A fixed text counts only as a whole: "Me" says nothing about "Meister".
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const std::string& fixed : kFixedTexts) {
        for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed, at + 1)) {
            const bool whole =
                (at == 0 || !isLetter(text[at - 1]) || !isLetter(fixed.front())) &&
                (at + fixed.size() == text.size() || !isLetter(text[at + fixed.size()]) || !isLetter(fixed.back()));
            if (whole) text.replace(at, fixed.size(), " ");
        }
    }
    std::set<std::string> words;
    AddWordsOf(text, words);
    std::vector<std::string> unexpected;
    std::ranges::copy_if(words, std::back_inserter(unexpected),
                         [](const std::string& word) { return !allowed.contains(word); });
    return unexpected;
}

std::vector<std::string> InternalNames(std::string_view shown) {
    static const std::regex kSnakeCase(R"([A-Za-z]+_[A-Za-z0-9_]+)");
    std::vector<std::string> names;
    const std::string text(shown);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kSnakeCase); match != std::sregex_iterator();
         ++match) {
        names.push_back(match->str());
    }
    return names;
}
