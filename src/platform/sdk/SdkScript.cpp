// SdkScript: the script file's reader; keys are checked so that a typo does not pass silently.
#include "platform/sdk/SdkScript.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/sdk/AdMediation.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Raised by the failed checks below and carried up through all nested readers to
// SdkScriptFromJson, which turns it into nullopt and a message. Reading therefore stops at the
// first problem, and no read has to hand back an error code.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the keys of one object and refuses the ones nobody asked for.
class Reader {
public:
    // Keeps a reference to the JSON, so the document has to outlive the reader. The path is the
    // dotted place of this object in the script and leads its error messages.
    Reader(const Json& json, std::string path) : json_(json), path_(std::move(path)) {
        if (!json_.is_object()) throw ScriptError(path_ + ": expected an object");
    }
    // Has to run after the last read of this object, because a key counts as known once Get has
    // been asked for it. Called too early, it would refuse valid keys that are read later.
    void Finish() const {
        for (const auto& [key, value] : json_.items())
            if (!seen_.count(key)) throw ScriptError(Path(key) + ": unknown key");
    }

    // The typed reads go through here, so reading a key is also what makes it known to Finish.
    // Null means the key is absent, and the typed reads then leave the field at its default.
    const Json* Get(const std::string& key) {
        seen_.insert(key);
        auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    // Path "store" and key "owned" give "store.owned"; with an empty path the key stands alone,
    // without a leading dot.
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    void Bool(const std::string& key, bool& out) {
        if (const Json* j = Get(key)) {
            if (!j->is_boolean()) throw ScriptError(Path(key) + ": expected true or false");
            out = j->get<bool>();
        }
    }
    // A number that fits the field it goes into; counts and durations are never negative.
    template <class N>
    void Number(const std::string& key, N& out, bool nonNegative = false) {
        const Json* j = Get(key);
        if (!j) return;
        if (!j->is_number()) throw ScriptError(Path(key) + ": expected a number");
        const double d = j->get<double>();
        if (nonNegative && d < 0) throw ScriptError(Path(key) + ": must not be negative, got " + j->dump());
        if constexpr (std::is_integral_v<N>) {
            bool fits = false;
            // Integers are compared in their own 64-bit type, since a double holds whole numbers
            // exactly only up to 2^53. For an int field, 3000000000 is refused instead of
            // wrapping. A number written with a decimal point passes when it is whole: 2.0 becomes
            // 2, while 2.5 throws. The bounds of 2^63 are tested before the cast, because casting
            // a double outside them is undefined.
            if (j->is_number_unsigned())
                fits = std::in_range<N>(j->get<std::uint64_t>());
            else if (j->is_number_integer())
                fits = std::in_range<N>(j->get<std::int64_t>());
            else if (d == std::floor(d))
                fits = d >= -0x1p63 && d < 0x1p63 && std::in_range<N>(static_cast<std::int64_t>(d));
            else
                throw ScriptError(Path(key) + ": expected a whole number, got " + j->dump());
            if (!fits) throw ScriptError(Path(key) + ": " + j->dump() + " is too big for this field");
            out = j->is_number_float() ? static_cast<N>(d) : j->get<N>();
        } else {
            // Narrowing a double beyond the target's range is undefined, so a float field refuses
            // 1e39 here. The absolute value covers both signs.
            if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<N>::max()))
                throw ScriptError(Path(key) + ": " + j->dump() + " is too big for this field");
            out = static_cast<N>(d);
        }
    }
    // An empty allowed set accepts any text. A refused value has already been written to out, but
    // the exception discards the whole script with it.
    void Text(const std::string& key, std::string& out, std::set<std::string> allowed = {}) {
        if (const Json* j = Get(key)) {
            if (!j->is_string()) throw ScriptError(Path(key) + ": expected text");
            out = j->get<std::string>();
            if (!allowed.empty() && !allowed.count(out))
                throw ScriptError(Path(key) + ": unknown value \"" + out + "\"");
        }
    }
    void Texts(const std::string& key, std::vector<std::string>& out, std::set<std::string> allowed = {}) {
        if (const Json* j = Get(key)) {
            if (!j->is_array()) throw ScriptError(Path(key) + ": expected a list of texts");
            // The list replaces the default instead of adding to it: "closeOrder": ["hidden"]
            // leaves one notification, and [] leaves none. Order and repeats are kept as written.
            out.clear();
            for (const auto& e : *j) {
                if (!e.is_string()) throw ScriptError(Path(key) + ": expected a list of texts");
                if (!allowed.empty() && !allowed.count(e.get<std::string>()))
                    throw ScriptError(Path(key) + ": unknown value \"" + e.get<std::string>() + "\"");
                out.push_back(e.get<std::string>());
            }
        }
    }
    // A number of real seconds, or {"seconds": s, "clock": "real" | "game"}.
    void Delay(const std::string& key, SdkDelay& out) {
        const Json* j = Get(key);
        if (!j) return;
        // The short form sets both parts, so a bare 2 means two real seconds even where the
        // field's default runs on the game clock.
        if (j->is_number()) {
            if (j->get<double>() < 0) throw ScriptError(Path(key) + ": expected seconds from 0 on");
            out = {j->get<double>(), SdkClock::Real};
            return;
        }
        // A value that is neither a number nor an object is refused by this constructor. Parts not
        // named keep their defaults: {"clock": "game"} on a default of 0.5 real seconds gives 0.5
        // game seconds.
        Reader r(*j, Path(key));
        r.Number("seconds", out.seconds, true);
        // Seeded with the current clock, so that an absent "clock" key converts back to the same
        // value below.
        std::string clock = out.clock == SdkClock::Real ? "real" : "game";
        r.Text("clock", clock, {"real", "game"});
        out.clock = clock == "real" ? SdkClock::Real : SdkClock::Game;
        r.Finish();
    }
    // Gives the nested object its own reader and finishes it, so callers just list their reads.
    // When the key is absent the callback does not run and the whole section keeps its defaults.
    template <class F>
    void Object(const std::string& key, F&& read) {
        if (const Json* j = Get(key)) {
            Reader r(*j, Path(key));
            read(r);
            r.Finish();
        }
    }

private:
    const Json& json_;
    std::string path_;
    std::set<std::string> seen_;
};

// Shared by the four formats of both ads services, so a key added here is accepted in all eight
// places.
void ReadAd(Reader& r, AdBehaviour& ad) {
    r.Bool("fill", ad.fill);
    r.Number("failuresBeforeFill", ad.failuresBeforeFill, true);
    r.Delay("loadDelay", ad.loadDelay);
    r.Bool("displayFails", ad.displayFails);
    r.Bool("reward", ad.reward);
    r.Bool("paid", ad.paid);
    r.Bool("paidInfoEmpty", ad.paidInfoEmpty);
    r.Bool("clicked", ad.clicked);
    r.Texts("closeOrder", ad.closeOrder, {"paid", "reward", "hidden"});
    r.Number("showSeconds", ad.showSeconds, true);
    r.Number("revenue", ad.revenue);
    r.Number("paidMicros", ad.paidMicros);
    r.Text("currency", ad.currency);
    r.Text("network", ad.network);
}

// The format keys sit directly in the service's object, beside "start". The reader passed in must
// be that object's own, or its Finish would refuse the four names.
void ReadFormats(Reader& r, AdBehaviour& banner, AdBehaviour& appOpen, AdBehaviour& inter, AdBehaviour& rew) {
    r.Object("banner", [&](Reader& a) { ReadAd(a, banner); });
    r.Object("appOpen", [&](Reader& a) { ReadAd(a, appOpen); });
    r.Object("interstitial", [&](Reader& a) { ReadAd(a, inter); });
    r.Object("rewarded", [&](Reader& a) { ReadAd(a, rew); });
}

void ReadStep(Reader& r, ReviewStep& step) {
    r.Text("result", step.result, {"success", "error", "pending"});
    r.Number("errorCode", step.errorCode);
    r.Delay("delay", step.delay);
}

// Starts from a default script and overwrites just what the JSON names, so an empty object yields
// the defaults.
SdkScript Read(const Json& json) {
    SdkScript s;
    Reader r(json, "");
    r.Bool("immediate", s.immediate);
    // The optional fields are read by hand because Bool writes to a plain bool. Here absence must
    // stay distinct from false: SdkSystem::interactive() then decides by whether the engine is
    // headless.
    if (const Json* j = r.Get("interactive")) {
        if (!j->is_boolean()) throw ScriptError("interactive: expected true or false");
        s.interactive = j->get<bool>();
    }
    if (const Json* j = r.Get("utcStartMillis")) {
        if (!j->is_number_integer()) throw ScriptError("utcStartMillis: expected a whole number");
        s.utcStartMillis = j->get<std::int64_t>();
    }
    if (const Json* j = r.Get("internetReachable")) {
        if (!j->is_boolean()) throw ScriptError("internetReachable: expected true or false");
        s.internetReachable = j->get<bool>();
    }
    if (const Json* j = r.Get("timeline")) {
        if (!j->is_array()) throw ScriptError("timeline: expected a list of steps");
        for (std::size_t i = 0; i < j->size(); ++i) {
            // The index goes into the path, so an error in the third step reads "timeline[2].at:
            // missing".
            Reader step((*j)[i], "timeline[" + std::to_string(i) + "]");
            DeviceStep d;
            // The step's one required key. Without this check a forgotten time would fall back to
            // 0 and the change would be due at once.
            if (!step.Get("at")) throw ScriptError("timeline[" + std::to_string(i) + "].at: missing");
            step.Number("at", d.at);
            if (const Json* reach = step.Get("internetReachable")) {
                if (!reach->is_boolean())
                    throw ScriptError(step.Path("internetReachable") + ": expected true or false");
                d.internetReachable = reach->get<bool>();
            }
            step.Number("advanceUtcSeconds", d.advanceUtcSeconds);
            step.Finish();
            if (d.at < 0) throw ScriptError(step.Path("at") + ": expected seconds from 0 on");
            // Steps stay in the order written and are not sorted; SetScript posts each one with
            // its own delay.
            s.timeline.push_back(d);
        }
    }
    r.Object("adMediation", [&](Reader& m) {
        auto& a = s.adMediation;
        m.Bool("start", a.start);
        m.Delay("startDelay", a.startDelay);
        m.Text("consentGeography", a.consentGeography, {"Unknown", "Gdpr", "Other"});
        m.Bool("consentFlowFails", a.consentFlowFails);
        m.Text("consentFlowError", a.consentFlowError, ConsentFlowErrorNames());
        m.Delay("consentFlowDelay", a.consentFlowDelay);
        m.Number("bannerHeightDp", a.bannerHeightDp, true);
        ReadFormats(m, a.banner, a.appOpen, a.interstitial, a.rewarded);
    });
    r.Object("mobileAds", [&](Reader& m) {
        auto& a = s.mobileAds;
        m.Bool("start", a.start);
        m.Delay("startDelay", a.startDelay);
        m.Bool("offThread", a.offThread);
        ReadFormats(m, a.banner, a.appOpen, a.interstitial, a.rewarded);
    });
    r.Object("analytics", [&](Reader& m) {
        m.Number("dependencyStatus", s.analytics.dependencyStatus);
        m.Delay("checkDelay", s.analytics.checkDelay);
    });
    r.Object("remoteConfig", [&](Reader& m) {
        auto& c = s.remoteConfig;
        m.Text("serverFile", c.serverFile);
        m.Text("fetch", c.fetch, {"success", "error", "throttled", "cancelled", "pending"});
        m.Delay("fetchDelay", c.fetchDelay);
        m.Number("throttleSeconds", c.throttleSeconds, true);
        m.Delay("activateDelay", c.activateDelay);
        m.Delay("defaultsDelay", c.defaultsDelay);
    });
    r.Object("store", [&](Reader& m) {
        auto& c = s.store;
        const std::set<std::string> outcomes{"success", "failure", "cancel", "pending"};
        m.Bool("servicesThrow", c.servicesThrow);
        m.Delay("servicesDelay", c.servicesDelay);
        m.Text("initFailure", c.initFailure,
               {"", "PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"});
        m.Bool("initFailureMessage", c.initFailureMessage);
        m.Delay("initDelay", c.initDelay);
        m.Texts("owned", c.owned);
        m.Text("purchase", c.purchase, outcomes);
        // The keys here are product ids, which no list can name in advance, so a nested Reader
        // with its Finish would refuse them. The outcomes are checked by hand instead, against the
        // same set as "purchase".
        if (const Json* j = m.Get("purchaseByProduct")) {
            if (!j->is_object()) throw ScriptError("store.purchaseByProduct: expected an object");
            for (const auto& [id, v] : j->items()) {
                if (!v.is_string() || !outcomes.count(v.get<std::string>()))
                    throw ScriptError("store.purchaseByProduct." + id + ": expected an outcome");
                c.purchaseByProduct[id] = v.get<std::string>();
            }
        }
        // No allowed set is passed, so any text is accepted as the reason.
        m.Text("failureReason", c.failureReason);
        m.Number("sheetSeconds", c.sheetSeconds, true);
    });
    r.Object("review", [&](Reader& m) {
        m.Object("request", [&](Reader& st) { ReadStep(st, s.review.request); });
        m.Object("launch", [&](Reader& st) { ReadStep(st, s.review.launch); });
    });
    // Comes after all sections have been asked for, and catches a misspelled section name at the
    // top level.
    r.Finish();
    return s;
}

}  // namespace

// Catches std::exception rather than ScriptError alone, so that other standard exceptions thrown
// while reading also end as a message. The half-filled script is lost with the exception, and
// callers get a complete script or none.
std::optional<SdkScript> SdkScriptFromJson(const Json& json, std::string* error) {
    try {
        return Read(json);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Can fail at three stages: reading the file, parsing it and checking its keys. Each puts the path
// before the reason. The local string collects the reason because the caller may pass no error
// pointer.
std::optional<SdkScript> LoadSdkScript(const std::filesystem::path& path, std::string* error) {
    auto text = ReadFile(path);
    if (!text) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::string reason;
    auto json = ParseJson(*text, &reason);
    if (!json) {
        if (error) *error = path.string() + ": " + reason;
        return std::nullopt;
    }
    auto script = SdkScriptFromJson(*json, &reason);
    if (!script && error) *error = path.string() + ": " + reason;
    return script;
}

}  // namespace engine
