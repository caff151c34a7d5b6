// The outside-service managers' process-wide values, put back to a fresh launch's for test engines.
#pragma once

namespace game {
/// Start values of remote configuration, the once-per-process ad start, placements, ad events and
/// the facade switch; test harnesses call it before each engine, as a new process would start.
void ResetServicesProcessState();
}  // namespace game
