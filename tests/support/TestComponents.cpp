// Registration of the engine-test components.
#include "support/TestComponents.h"

namespace test {

// Registers the test types by name and keeps the hook journal, one process-wide list whose entries
// stay until a caller clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterTestTypes(engine::Registry& registry) {
    registry.AddComponentType<HookRecorder>("HookRecorder");
    registry.AddComponentType<Passive>("Passive");
    registry.AddComponentType<EveryField>("EveryField");
    registry.AddAssetType<TuningAsset>("TuningAsset");
}

}  // namespace test
