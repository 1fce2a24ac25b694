// Recoverable errors in one form: a condition the code needs, checked where it can go on
// without it (a missing object or asset, a value out of range, a reference that has gone). A
// failed check logs one line naming the condition and where it was checked, and the caller takes
// its fallback:
//
//     SM_CHECK_OR_RETURN(mesh != nullptr, false);   // returns false
//     SM_CHECK_OR_RETURN(level, );                  // returns from a void function
//     if (!SM_CHECK(texture)) continue;             // any other fallback
//
// Where the code already says what went wrong in its own words (the game's lines are part of its
// behaviour, and tests read them word for word), the _SAY forms log those words as they stand and
// add the condition and the place on stderr alone, for the person at the console:
//
//     SM_CHECK_SAY_OR_RETURN(gm, "DailyRewardsInterface: no game to pay the coins to", );
//
// The message is built only when the check fails. A broken invariant that cannot be recovered
// from is no check: it stops the program (a null `Ref` dereference, scene/Object.h).
#pragma once
#include <string_view>

namespace engine {

// Logs a failed check (see above) and returns false. `said`, when given, is the line to log.
bool CheckFailed(const char* condition, const char* file, int line, std::string_view said = {});

} // namespace engine

#define SM_CHECK(condition)                                                                                  \
    (static_cast<bool>(condition) || ::engine::CheckFailed(#condition, __FILE__, __LINE__))
#define SM_CHECK_SAY(condition, said)                                                                        \
    (static_cast<bool>(condition) || ::engine::CheckFailed(#condition, __FILE__, __LINE__, said))
#define SM_CHECK_OR_RETURN(condition, fallback)                                                              \
    do {                                                                                                     \
        if (!SM_CHECK(condition)) return fallback;                                                           \
    } while (false)
#define SM_CHECK_SAY_OR_RETURN(condition, said, fallback)                                                    \
    do {                                                                                                     \
        if (!SM_CHECK_SAY(condition, said)) return fallback;                                                 \
    } while (false)
