#include "engine/sequence/Waits.h"

#include "engine/sequence/SequenceRun.h"
#include "engine/sequence/SequenceScheduler.h"

namespace {
// The started sequence a suspending frame belongs to; every Sequence that can reach a wait
// was started by a scheduler (directly or as a nested step).
SequenceRun* RunOf(Sequence::Handle h) {
    return h.promise().run;
}
}  // namespace

void NextFrame::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkNextFrame(*run, h);
    }
}

void WaitForSeconds::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkSeconds(*run, h, _Seconds, false);
    }
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkSeconds(*run, h, _Seconds, true);
    }
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkCondition(*run, h, std::move(_Condition), true);
    }
}

void WaitWhile::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkCondition(*run, h, std::move(_Condition), false);
    }
}

void WaitForFixedUpdate::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkFixedStep(*run, h);
    }
}

void WaitForEndOfFrame::await_suspend(Sequence::Handle h) {
    if (SequenceRun* run = RunOf(h)) {
        run->scheduler->ParkEndOfFrame(*run, h);
    }
}
