#include "engine/core/per_run.h"

namespace {
PerRunBase* youngest = nullptr;
}

void PerRunBase::Enlist() {
    older = youngest;
    youngest = this;
}

void PerRunBase::ResetAll() {
    while (PerRunBase* state = youngest) {
        youngest = state->older;
        state->Reset();
    }
}
