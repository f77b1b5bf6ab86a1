/*
 * Shows the text for each tick; below one second it stops listening, after the last text is set.
 */
#include "game/ui/widgets/time_indicator.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"

void TimeIndicator::Describe(Fields& fields) {
    fields.Required("timerText", timerText);
    fields("shortenText", shortenText);
}

void TimeIndicator::SetTimer(int seconds) {
    timerText->SetText(GetTimerText(seconds));
    if (seconds < 1) {
        RemoveListener();
    }
}
