#pragma once

#include "net/rooms/View.h"

class ArabicDetector;

/// Shows another player's profile name over their car, as their car's stream carries it. Over one's own car, and
/// outside online play, the tag stays hidden.
class NameSyncer : public Component, public rooms::Observed {
public:
    Ref<Object> nameObject;
    Ref<ArabicDetector> arabicDetector;  ///< writes the tag's label

    const std::string& PlayerName() const { return playerName; }

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    void LogBadPayload(std::string_view detail);

    std::string playerName;
    std::string lastDisplayedName;
    bool nameVisible = false;
    bool loggedBadPayload = false;
};
