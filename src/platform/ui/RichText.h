// The rich text label the game's counters and titles use: a Text that always reads simple
// tags (<color=...>, <br>; style tags such as <b> are dropped from what is drawn).
#pragma once
#include "platform/ui/Text.h"

namespace engine {

class RichText : public Text {
public:
    RichText() { SetSupportRichText(true); }
    // Numbers are shown in plain decimal, as the counters want.
    void SetText(int value) { Text::SetText(std::to_string(value)); }
    using Text::SetText;
};

} // namespace engine
