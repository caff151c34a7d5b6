// AdMediation: the names of the consent flow's error codes.
#include "platform/sdk/AdMediation.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Maps consent error codes to names and back through one table, searched linearly in both
// directions, so a new code needs just one new row here. Unmatched input never fails: an unmatched
// code reads "Unknown", an unmatched name gives Unspecified.
constexpr std::array<std::pair<ConsentFlowError, const char*>, 3> kConsentFlowErrors{{
    {ConsentFlowError::Unspecified, "Unspecified"},
    {ConsentFlowError::FormUnavailable, "FormUnavailable"},
    {ConsentFlowError::NotInConsentRegion, "NotInConsentRegion"},
}};

}  // namespace

std::string ConsentFlowErrorName(int code) {
    for (const auto& [error, name] : kConsentFlowErrors)
        if (static_cast<int>(error) == code) return name;
    return "Unknown";
}

std::set<std::string> ConsentFlowErrorNames() {
    std::set<std::string> names;
    for (const auto& entry : kConsentFlowErrors) names.insert(entry.second);
    return names;
}

// "Unknown" is not in the table, so it comes back as Unspecified, code 1.
ConsentFlowError ConsentFlowErrorByName(const std::string& name) {
    for (const auto& [error, text] : kConsentFlowErrors)
        if (name == text) return error;
    return ConsentFlowError::Unspecified;
}

}  // namespace engine
