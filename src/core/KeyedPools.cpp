// The keyed pools: stock at creation or on the first frame, and the per-kind hand-out rules.
#include "core/KeyedPools.h"

#include <string>

#include "platform/log/Log.h"

namespace game {

namespace {

// Stocks the keyed pools and hands out copies that are free. AudioSourcePooling and BulletPooling
// fill their lists in Create, while the effect, enemy bullet and enemy pools wait for Start and
// pass their scene entries to KeyedPoolLists::Add. KeyedPoolLists maps a kind to one PooledList,
// and its Get grows that list by single copies. BulletPooling instead uses a fixed array indexed
// by kind, with its own batch sizes and its own test for a free copy.
template <class Kind>
std::string KindName(Kind kind) {
    const auto& names = engine::EnumNames<Kind>::kNames;
    const auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : std::to_string(index);
}

}  // namespace

template <class Kind>
void KeyedPoolLists<Kind>::Add(engine::Component& pool, Kind kind, const engine::TemplateRef& templ,
                               int amount) {
    if (!templ) {
        engine::Log::Warning(pool.object().name() + ": no template for " + KindName(kind));
        return;
    }
    // The kind gets its list here even when amount is 0, so Get later finds it and can ask for a
    // copy.
    PooledList& list = lists_[kind];
    const engine::TemplateRef first = list.templ ? list.templ : templ;
    // Fill copies list.templ, so this entry's template is put in for the call only. Entries of 3
    // from A and then 2 from B for one kind leave three A copies, two B copies and A as the growth
    // template.
    list.templ = templ;
    list.Fill(pool, amount);
    list.templ = first;  // the kind grows with its first entry's template
}

template <class Kind>
engine::SceneObject* KeyedPoolLists<Kind>::Get(engine::Component& pool, Kind kind) {
    // Uses find because operator[] would add an empty list for a kind that has no entry.
    auto found = lists_.find(kind);
    return found == lists_.end() ? nullptr : found->second.Get(pool, 1);
}

template <class Kind>
const PooledList* KeyedPoolLists<Kind>::Find(Kind kind) const {
    auto found = lists_.find(kind);
    return found == lists_.end() ? nullptr : &found->second;
}

template class KeyedPoolLists<EnumforPooling::ObjectList>;
template class KeyedPoolLists<EnumForEnemyBullet::ObjectList>;
template class KeyedPoolLists<EnumForEnemyType::ObjectList>;

void AudioSourcePooling::Fields(engine::FieldVisitor& v) {
    v("audioSourceTemplate", audioSourceTemplate);
    // The amount is the first stock and also the batch size for growth, so the minimum of 1 keeps
    // a new batch from being empty.
    v("audioSourcePoolAmount", audioSourcePoolAmount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void AudioSourcePooling::Create() {
    Singleton<AudioSourcePooling>::Create();
    audioSourcePool.templ = audioSourceTemplate;
    audioSourcePool.Fill(*this, audioSourcePoolAmount);
}

void BulletPooling::Fields(engine::FieldVisitor& v) {
    v("bulletTemplates", bulletTemplates);
}

void BulletPooling::Validate(const engine::ContentCheck& check) const {
    // Fewer templates than kinds pass, and the remaining lists keep an empty template. Eleven
    // templates fail, since only ten lists exist for the twelve enumerators.
    if (bulletTemplates.size() > static_cast<std::size_t>(kKinds))
        check.Fail("bulletTemplates", "at most " + std::to_string(kKinds) + " kinds have a pool, got " +
                                          std::to_string(bulletTemplates.size()));
}

void BulletPooling::Create() {
    Singleton<BulletPooling>::Create();
    constexpr int kSlow = static_cast<int>(EnumforPlayerBullet::ObjectList::Player_Slow_Bullet);
    for (int kind = 0; kind < kKinds; ++kind) {
        PooledList& list = bulletLists[kind];
        if (static_cast<std::size_t>(kind) < bulletTemplates.size()) list.templ = bulletTemplates[kind];
        // The slow list still has its template set above, so its first request finds no copy,
        // passes Grows and makes a batch of 10.
        if (kind != kSlow) list.Fill(*this, kBatch[kind]);  // the slow bullets start empty
    }
}

bool BulletPooling::Grows(int index) {
    using K = EnumforPlayerBullet::ObjectList;
    return index == static_cast<int>(K::Player_Bullet_Normal) ||
           index == static_cast<int>(K::Player_Rocket_Normal) ||
           index == static_cast<int>(K::Player_Slow_Bullet);
}

engine::SceneObject* BulletPooling::GetPooledBullet(int index) {
    if (index < 0 || index >= kKinds) return nullptr;
    PooledList& list = bulletLists[index];
    // Unlike PooledList::Get, this tests the hierarchy, so a copy that is itself on but sits under
    // an inactive parent counts as free.
    for (const auto& ref : list.copies)
        if (engine::SceneObject* copy = ref.get(); copy && !copy->activeInHierarchy()) return copy;
    if (!Grows(index)) return nullptr;
    // The old size is the index of the first new copy: with 10 busy normal bullets, first is 10
    // and copies[10] is returned. If Fill adds nothing, the result is null.
    const std::size_t first = list.copies.size();
    list.Fill(*this, kBatch[index]);
    return first < list.copies.size() ? list.copies[first].get() : nullptr;
}

void EffectInfo::Fields(engine::FieldVisitor& v) {
    v("effectType", effectType);
    v("effectTemplate", effectTemplate);
    v("effectAmount", effectAmount, engine::AtLeast(0).AtMost(engine::kMaxPoolSize));
}

void EffectPool::Start() {
    // Before this runs the map has no kinds, so GetEffectPool returns null. Entries that repeat a
    // type share one list.
    for (const EffectInfo& info : effectInfos)
        effects.Add(*this, info.effectType, info.effectTemplate, info.effectAmount);
}

void EnemyBulletInfo::Fields(engine::FieldVisitor& v) {
    v("enemyBulletType", enemyBulletType);
    v("bulletTemplate", bulletTemplate);
    v("bulletAmount", bulletAmount, engine::AtLeast(0).AtMost(engine::kMaxPoolSize));
}

void EnemyBulletPool::Start() {
    for (const EnemyBulletInfo& info : bulletInfos)
        bullets.Add(*this, info.enemyBulletType, info.bulletTemplate, info.bulletAmount);
}

void EnemyInfo::Fields(engine::FieldVisitor& v) {
    v("enemyType", enemyType);
    v("enemyTemplate", enemyTemplate);
    v("enemyAmount", enemyAmount, engine::AtLeast(0).AtMost(engine::kMaxPoolSize));
}

void EnemyPool::Start() {
    for (const EnemyInfo& info : enemyInfos)
        enemies.Add(*this, info.enemyType, info.enemyTemplate, info.enemyAmount);
}

}  // namespace game
