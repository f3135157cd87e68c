// The hint panels of the hot buttons (not halls mode): a picture with a text
// label over each button, shown while the mouse is on it and for at most ten
// seconds after it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HintTextSource.h"
#include "SkinListener.h"
#include "fc/Imager.h"
#include "fc/Label.h"

class Skin;
struct LobbyRecords;

constexpr uint32_t kHintLifetimeMs = 10000;

struct HintRecord {
    TfcImager* panel = nullptr;
    TfcLabel* label = nullptr;
    bool shown = false;
    uint32_t shownAt = 0;  // tick of the last show
};

class HintPanels {
public:
    // Hints over the hot buttons of skin on window, their texts from texts;
    // a release on a hint goes to listener as the release on its hot button.
    // The lobby kind of records decides whether any hint shows.
    HintPanels(QWidget& window, Skin& skin, SkinListener& listener, const HintTextSource& texts,
               const LobbyRecords& records);

    // CreateHintPanels: one hint per hot button, none without hot buttons.
    // EFOpenError when "HintPanel.src" is missing and there are hot buttons.
    void Create();
    // SetHintShown: a hint shows the latest text of its hot button; never in
    // lobby kind 1, nor while it has no text.
    void Show(int index, bool on);
    // allowed is false where no hint is ever shown (lobby kind 1). A hint
    // whose label has no text is not shown.
    void SetShown(int index, bool show, bool allowed);
    // Hides every hint shown kHintLifetimeMs or longer before now.
    void Expire(uint32_t now);
    // The text of hint index (from the table list) and whether it has one.
    void SetText(int index, const std::string& text, int tag);

    const std::vector<HintRecord>& Hints() const { return hints_; }

private:
    void Release(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    QWidget& window_;
    Skin& skin_;
    SkinListener& listener_;
    const HintTextSource& texts_;
    const LobbyRecords& records_;
    std::vector<HintRecord> hints_;
};
