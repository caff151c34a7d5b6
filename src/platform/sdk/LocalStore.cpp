// LocalStore: initialisation answers after the script's delay; a purchase opens the sheet, and the
// listener hears the scripted outcome on the main loop.
#include "platform/sdk/LocalStore.h"

#include "platform/app/App.h"
#include "platform/sdk/SdkSystem.h"

namespace engine {
namespace {

// Drives a purchase through queue items: InitiatePurchase checks it and opens a sheet, SheetClosed
// turns the player's choice and the scripted outcome into Deliver, Fail or a deferred purchase,
// and the listener hears the result from a posted item. Initialize has to succeed first, since it
// builds products_ and sets initialized_. Three sets of ids carry state between calls: owned_ for
// non-consumables, unreported_ for deferred purchases waiting for ResolvePendingPurchase, and
// unconfirmed_ for deliveries answered with Pending.
const char* kService = "store";

// Turns the script's failure name into the enum by exact match; a name not in the table gives
// Unknown.
PurchaseFailureReason ReasonByName(const std::string& name) {
    static const std::pair<const char*, PurchaseFailureReason> kNames[] = {
        {"PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable},
        {"ExistingPurchasePending", PurchaseFailureReason::ExistingPurchasePending},
        {"ProductUnavailable", PurchaseFailureReason::ProductUnavailable},
        {"SignatureInvalid", PurchaseFailureReason::SignatureInvalid},
        {"UserCancelled", PurchaseFailureReason::UserCancelled},
        {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
        {"DuplicateTransaction", PurchaseFailureReason::DuplicateTransaction},
    };
    for (const auto& [n, r] : kNames)
        if (name == n) return r;
    return PurchaseFailureReason::Unknown;
}

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached by a value outside the cases above, such as one cast from an integer.
    return "Unknown";
}

// Touches no store state: initialized_ depends on Initialize alone. Whether it fails is fixed at
// the time of the call, not when the delay ends.
AsyncOp<Unit> LocalStore::InitializeServices(const std::string& environment) {
    sdk_.Record(kService, "InitializeServices", environment);
    auto op = sdk_.MakeOp<Unit>();
    const auto& s = sdk_.script().store;
    const bool fails = s.servicesThrow;
    sdk_.queue().Post(
        [op, fails]() mutable {
            if (fails)
                op.Fault({1, "online services failed to start"});
            else
                op.Complete({});
        },
        s.servicesDelay);
    return op;
}

void LocalStore::Initialize(StoreListener listener, std::vector<ProductDefinition> products) {
    sdk_.Record(kService, "Initialize", std::to_string(products.size()) + " products");
    // Listener and definitions are kept in members because the work below runs after this call has
    // returned. That work reads the script again, so the init outcome is the one set when the
    // delay ends.
    listener_ = std::move(listener);
    definitions_ = std::move(products);
    const auto& s = sdk_.script().store;
    sdk_.queue().Post(
        [this] {
            const auto& script = sdk_.script().store;
            // Offline the store cannot be reached: purchasing is unavailable.
            const std::string failure = !script.initFailure.empty() ? script.initFailure
                                        : App::InternetReachable()  ? std::string()
                                                                    : std::string("PurchasingUnavailable");
            if (!failure.empty()) {
                // A failure name other than these two, including the offline one, becomes
                // PurchasingUnavailable.
                const StoreInitFailure reason =
                    failure == "NoProductsAvailable" ? StoreInitFailure::NoProductsAvailable
                    : failure == "AppNotKnown"       ? StoreInitFailure::AppNotKnown
                                                     : StoreInitFailure::PurchasingUnavailable;
                std::optional<std::string> message;
                if (script.initFailureMessage) message = "store initialisation failed: " + failure;
                sdk_.Record(kService, "notify:initializeFailed", failure);
                if (listener_.onInitializeFailed) listener_.onInitializeFailed(reason, message);
                return;
            }
            const auto& settings = sdk_.settings();
            // Rebuilt from the definitions, so a second initialisation does not list products
            // twice. The receipt flags start afresh and are set again by the deliveries below.
            products_.clear();
            for (const auto& d : definitions_) {
                Product p;
                p.definition = d;
                // A product without its own price or title still gets text to show: the default
                // price, and its id as the title.
                auto price = settings.prices.find(d.id);
                p.localizedPriceString =
                    price != settings.prices.end() ? price->second : settings.defaultPrice;
                auto title = settings.titles.find(d.id);
                p.localizedTitle = title != settings.titles.end() ? title->second : d.id;
                products_.push_back(std::move(p));
            }
            // Adds the script's owned ids to those bought in this run; an id dropped from the
            // script later stays owned.
            for (const auto& id : script.owned) owned_.insert(id);
            // Set before the callback, so a purchase started inside onInitialized is not refused
            // as unavailable.
            initialized_ = true;
            sdk_.Record(kService, "notify:initialized");
            if (listener_.onInitialized) listener_.onInitialized(*this);
            // Owned non-consumables and unfinished purchases come back at every initialisation.
            for (const auto& p : products_)
                if ((p.definition.type == ProductType::NonConsumable && owned_.count(p.definition.id)) ||
                    unconfirmed_.count(p.definition.id))
                    Deliver(p);
        },
        s.initDelay);
}

// Returns a copy, so a receipt that arrives later does not show in it. Before the first successful
// initialisation the list is empty and the result is nullopt.
std::optional<Product> LocalStore::FindProduct(const std::string& id) const {
    for (const auto& p : products_)
        if (p.definition.id == id) return p;
    return std::nullopt;
}

// An entry for the product wins over the general outcome. It is asked both when the sheet opens
// and when it closes, so a script change in between counts.
std::string LocalStore::OutcomeFor(const std::string& id) const {
    const auto& s = sdk_.script().store;
    auto it = s.purchaseByProduct.find(id);
    return it != s.purchaseByProduct.end() ? it->second : s.purchase;
}

// Refusals go through Fail in a fixed order: store not ready or offline, product unknown or
// unavailable, purchase already under way. An offline call for an unknown id therefore reports
// PurchasingUnavailable.
void LocalStore::InitiatePurchase(const std::string& id) {
    sdk_.Record(kService, "InitiatePurchase", id);
    auto product = FindProduct(id);
    // Stands in for a product that may not have been found, so the listener still learns which id
    // failed.
    Product unknown;
    unknown.definition.id = id;
    if (!initialized_ || !App::InternetReachable())
        return Fail(unknown, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase)
        return Fail(unknown, PurchaseFailureReason::ProductUnavailable);
    // An open sheet blocks purchases of any product, while a deferred purchase blocks just its own
    // id.
    if (sheetOpen_ || unreported_.count(id))
        return Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    // Set before the sheet is queued; otherwise a second call in the same frame would queue
    // another sheet.
    sheetOpen_ = true;
    const Product p = *product;
    sdk_.queue().Post([this, p] {
        SdkModal sheet;
        sheet.kind = ModalKind::PurchaseSheet;
        sheet.title = p.localizedTitle;
        sheet.detail = p.definition.id;
        sheet.price = p.localizedPriceString;
        sheet.choices = {ModalChoice::Buy, ModalChoice::Cancel};
        sheet.countdown = sdk_.script().store.sheetSeconds;
        // The choice passed along with the sheet follows the script: Cancel for the "cancel"
        // outcome, Buy for the others.
        const ModalChoice autoChoice =
            OutcomeFor(p.definition.id) == "cancel" ? ModalChoice::Cancel : ModalChoice::Buy;
        if (!sdk_.OpenModal(std::move(sheet), autoChoice, [this, p](ModalChoice c) { SheetClosed(p, c); })) {
            // When the sheet does not open the flag must be released here, or later purchases
            // would fail with ExistingPurchasePending. The listener is called directly because
            // this already runs as queue work.
            sheetOpen_ = false;
            sdk_.Record(kService, "notify:purchaseFailed", p.definition.id);
            if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(p, PurchaseFailureReason::Unknown);
        }
    });
}

void LocalStore::SheetClosed(const Product& product, ModalChoice choice) {
    // Released before any result goes out: with immediate delivery the listener runs inside Fail
    // or Deliver and may start the next purchase.
    sheetOpen_ = false;
    const std::string outcome = OutcomeFor(product.definition.id);
    // Either side can cancel: pressing Cancel beats a scripted "failure", and a scripted "cancel"
    // beats pressing Buy. Outcomes not named in this method end in a delivery.
    if (choice == ModalChoice::Cancel || outcome == "cancel")
        return Fail(product, PurchaseFailureReason::UserCancelled);
    if (outcome == "failure") return Fail(product, ReasonByName(sdk_.script().store.failureReason));
    if (outcome == "pending") {
        unreported_.insert(product.definition.id);  // delivered or failed once it is resolved
        sdk_.queue().Post([this, product] {
            sdk_.Record(kService, "notify:purchaseDeferred", product.definition.id);
            if (listener_.onPurchaseDeferred) listener_.onPurchaseDeferred(product);
        });
        return;
    }
    Deliver(product);
}

void LocalStore::ResolvePendingPurchase(const std::string& id, bool success) {
    sdk_.Record(kService, "ResolvePendingPurchase", id);
    // The erase is also the check: an id that is not waiting, or was already resolved, is ignored,
    // so one deferred purchase is reported once. It also lets the product be bought again.
    if (!unreported_.erase(id)) return;
    auto product = FindProduct(id);
    if (!product) return;
    if (success)
        Deliver(*product);
    else
        Fail(*product, ReasonByName(sdk_.script().store.failureReason));
}

// Shared by new purchases, resolved ones and those returned at initialisation. The transaction id
// is taken here, ownership changes when the posted work runs. Each delivery counts up, so a first
// one is "local-1" and its return at the next initialisation "local-2".
void LocalStore::Deliver(const Product& product) {
    Product p = product;
    p.hasReceipt = true;
    p.transactionId = "local-" + std::to_string(++transactions_);
    sdk_.queue().Post([this, p] {
        if (p.definition.type == ProductType::NonConsumable) owned_.insert(p.definition.id);
        // The listener gets the copy p, so the product in the list has to be marked separately for
        // products() to show the receipt.
        for (auto& held : products_)
            if (held.definition.id == p.definition.id) held.hasReceipt = true;
        sdk_.Record(kService, "notify:processPurchase", p.definition.id);
        if (!listener_.processPurchase) return;
        // The id enters unconfirmed_ after the handler has returned Pending, so
        // ConfirmPendingPurchase has to be called after that, not from inside the handler. Until
        // then the purchase comes back at each successful initialisation that lists the product.
        if (listener_.processPurchase(p) == PurchaseProcessingResult::Pending)
            unconfirmed_.insert(p.definition.id);
        else
            unconfirmed_.erase(p.definition.id);
    });
}

// Stops a consumable from being delivered again; an owned non-consumable still returns at
// initialisation through owned_. An unknown id changes nothing.
void LocalStore::ConfirmPendingPurchase(const std::string& id) {
    sdk_.Record(kService, "ConfirmPendingPurchase", id);
    unconfirmed_.erase(id);
}

// Posts the callback, so unless the queue is immediate the listener is not called inside
// InitiatePurchase. The product is captured by value because callers pass locals that are gone by
// then.
void LocalStore::Fail(const Product& product, PurchaseFailureReason reason) {
    sdk_.queue().Post([this, product, reason] {
        sdk_.Record(kService, "notify:purchaseFailed",
                    product.definition.id + " " + PurchaseFailureReasonName(reason));
        if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(product, reason);
    });
}

}  // namespace engine
