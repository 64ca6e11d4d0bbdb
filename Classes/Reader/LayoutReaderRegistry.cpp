/*
 * One fixed table pairs lookup names with instance functions and drives both public functions: one
 * feeds it to the loader's factory, the other lists its names. Registration hands over function
 * pointers only; when the factory calls one, the reader's shared instance is created or returned,
 * and its createNodeWithOptions then builds the node and applies the stored options. Including a
 * reader's header registers nothing, so a new reader also needs a row. Registration has to run
 * before any layout that depends on these readers is loaded.
 */
#include "Reader/LayoutReaderRegistry.h"

#include "Reader/AboutLayerReader.h"
#include "Reader/AgreementLayerReader.h"
#include "Reader/AutoScrollTimesNodeReader.h"
#include "Reader/BigWinLayerReader.h"
#include "Reader/BonusResultLayerReader.h"
#include "Reader/ClippingRectNodeReader.h"
#include "Reader/CommonDialogLayerReader.h"
#include "Reader/CommonDialogLittleLayerReader.h"
#include "Reader/CustomClippingNodeReader.h"
#include "Reader/DoubleLayerReader.h"
#include "Reader/FieldCardReader.h"
#include "Reader/FlyGoldNodeReader.h"
#include "Reader/FreeSpinResultLayerReader.h"
#include "Reader/GameLayerReader.h"
#include "Reader/GameUILayerReader.h"
#include "Reader/HomeLayerReader.h"
#include "Reader/LittleGameIntroLayerReader.h"
#include "Reader/LittleGameLayerReader.h"
#include "Reader/LittleGameResultLayerReader.h"
#include "Reader/LoadingSceneReader.h"
#include "Reader/LoginSceneReader.h"
#include "Reader/LogoNodeReader.h"
#include "Reader/MatchItemReader.h"
#include "Reader/MatchNodeReader.h"
#include "Reader/MatchRewardLayerReader.h"
#include "Reader/MegaWinLayerReader.h"
#include "Reader/NoMoneyNoticeLayerReader.h"
#include "Reader/NoticeLayerReader.h"
#include "Reader/OtherPlayerLayerReader.h"
#include "Reader/OtherPlayerNodeReader.h"
#include "Reader/PayTableDialogLayerReader.h"
#include "Reader/PokerNodeReader.h"
#include "Reader/RateUsLayerReader.h"
#include "Reader/RemoveGameInfoReader.h"
#include "Reader/RemoveGameLayerReader.h"
#include "Reader/ReuseListViewReader.h"
#include "Reader/SceneItemNodeReader.h"
#include "Reader/ScenePageItemReader.h"
#include "Reader/SettingLayerReader.h"
#include "Reader/SettingNodeReader.h"
#include "Reader/TabBarReader.h"
#include "Reader/TopNodeReader.h"
#include "Reader/UnlockNewGameLayerReader.h"
#include "Reader/UpgradeLayerReader.h"
#include "Reader/WebImageViewReader.h"
#include "Reader/WebLayerReader.h"
#include "Reader/YouWinNodeReader.h"
#include "pf/loader/ObjectFactory.h"

namespace {

// One registration: the name the loader looks the reader up by, and the reader's
// getInstance. `replacesStock`: the factory's stock entry under that name goes first.
struct ReaderEntry {
    // Points at a string literal, so it stays valid for the whole process. In the two replacing
    // rows it differs from the reader's class name: "ListViewReader" leads to ReuseListViewReader
    // and "ImageViewReader" to WebImageViewReader. A misspelt name still compiles but leaves the
    // reader under a key that the layouts do not ask for.
    const char* name;
    // One common pointer type lets unrelated reader classes share the table. Each getInstance
    // returns its own class's pointer, so its address does not fit here directly and goes through
    // instanceOf.
    pf::Ref* (*instance)();
    bool replacesStock;
};

// Each instantiation is a separate function with the same signature, which is what the table
// stores. It compiles only for a reader that converts to pf::Ref*, so a class that is no reader
// fails at build time instead of at layout load.
template <class Reader>
pf::Ref* instanceOf() {
    // The implicit conversion to the base pointer happens here, on the object, where the compiler
    // can adjust the address if the base needs it; casting the function pointer instead would skip
    // that. The static inside getInstance exists once per reader class, so repeated calls give the
    // same object, and the caller must not delete it.
    return Reader::getInstance();
}

// The registration order, by class created. Each class not listed yet joins at its
// commented place; only the two stock replacements depend on the order.
const ReaderEntry kReaderEntries[] = {
    {"GameLayerReader", &instanceOf<GameLayerReader>, false},
    {"ClippingRectNodeReader", &instanceOf<ClippingRectNodeReader>, false},
    {"CommonDialogLayerReader", &instanceOf<CommonDialogLayerReader>, false},
    {"PayTableDialogLayerReader", &instanceOf<PayTableDialogLayerReader>, false},
    {"LittleGameLayerReader", &instanceOf<LittleGameLayerReader>, false},
    {"GameUILayerReader", &instanceOf<GameUILayerReader>, false},
    {"LittleGameIntroLayerReader", &instanceOf<LittleGameIntroLayerReader>, false},
    {"LittleGameResultLayerReader", &instanceOf<LittleGameResultLayerReader>, false},
    {"AutoScrollTimesNodeReader", &instanceOf<AutoScrollTimesNodeReader>, false},
    {"TopNodeReader", &instanceOf<TopNodeReader>, false},
    {"BonusResultLayerReader", &instanceOf<BonusResultLayerReader>, false},
    {"HomeLayerReader", &instanceOf<HomeLayerReader>, false},
    {"SceneItemNodeReader", &instanceOf<SceneItemNodeReader>, false},
    {"ScenePageItemReader", &instanceOf<ScenePageItemReader>, false},
    {"LogoNodeReader", &instanceOf<LogoNodeReader>, false},
    {"LoginSceneReader", &instanceOf<LoginSceneReader>, false},
    {"SettingNodeReader", &instanceOf<SettingNodeReader>, false},
    {"LoadingSceneReader", &instanceOf<LoadingSceneReader>, false},
    {"AboutLayerReader", &instanceOf<AboutLayerReader>, false},
    {"SettingLayerReader", &instanceOf<SettingLayerReader>, false},
    {"RemoveGameInfoReader", &instanceOf<RemoveGameInfoReader>, false},
    {"RemoveGameLayerReader", &instanceOf<RemoveGameLayerReader>, false},
    {"FreeSpinResultLayerReader", &instanceOf<FreeSpinResultLayerReader>, false},
    // PiggyLayer, ShopLayer, ShopItem
    {"CustomClippingNodeReader", &instanceOf<CustomClippingNodeReader>, false},
    {"UpgradeLayerReader", &instanceOf<UpgradeLayerReader>, false},
    // InviteFriendLayer, PlayingFriendLayer
    {"TabBarReader", &instanceOf<TabBarReader>, false},
    // InviteFriendItem
    {"ListViewReader", &instanceOf<ReuseListViewReader>, true},
    {"ImageViewReader", &instanceOf<WebImageViewReader>, true},
    // GiftLayer, SendGiftTabLayer, CollectGiftTabLayer, LoginFBLayer, CollectGiftItem,
    // FriendsLayer, FriendsListTabLayer, FriendsItem, FreeSpecialBonus, PaidSpecialBonus,
    // PurchaseSuccess, SpecialBonusResultLayer, SpecialBonusQuitLayer
    {"FlyGoldNodeReader", &instanceOf<FlyGoldNodeReader>, false},
    {"PokerNodeReader", &instanceOf<PokerNodeReader>, false},
    {"DoubleLayerReader", &instanceOf<DoubleLayerReader>, false},
    {"BigWinLayerReader", &instanceOf<BigWinLayerReader>, false},
    {"MegaWinLayerReader", &instanceOf<MegaWinLayerReader>, false},
    // PaidSceneLayer
    {"UnlockNewGameLayerReader", &instanceOf<UnlockNewGameLayerReader>, false},
    {"RateUsLayerReader", &instanceOf<RateUsLayerReader>, false},
    {"MatchNodeReader", &instanceOf<MatchNodeReader>, false},
    {"MatchItemReader", &instanceOf<MatchItemReader>, false},
    {"MatchRewardLayerReader", &instanceOf<MatchRewardLayerReader>, false},
    // ExchangeLayer, ExchangeItem, PersonalInformationLayer, EditNickNameLayer
    {"FieldCardReader", &instanceOf<FieldCardReader>, false},
    {"NoticeLayerReader", &instanceOf<NoticeLayerReader>, false},
    {"OtherPlayerNodeReader", &instanceOf<OtherPlayerNodeReader>, false},
    {"OtherPlayerLayerReader", &instanceOf<OtherPlayerLayerReader>, false},
    {"NoMoneyNoticeLayerReader", &instanceOf<NoMoneyNoticeLayerReader>, false},
    {"YouWinNodeReader", &instanceOf<YouWinNodeReader>, false},
    // LuckyWheelLayer, RankLayer, SendFriendGoldLayer, SendGoldSendTabLayer,
    // SendGoldCollectTabLayer, RankLayerGoldLayer, RankLayerDailyLayer, TalkLayer
    {"CommonDialogLittleLayerReader", &instanceOf<CommonDialogLittleLayerReader>, false},
    // PayTypeLayer
    {"WebLayerReader", &instanceOf<WebLayerReader>, false},
    // ShareImageUMLayer, BindLayer
    {"AgreementLayerReader", &instanceOf<AgreementLayerReader>, false},
    // ConventLayer, GivingRecordLayer
};

}  // namespace

void registAllLayoutReaders() {
    auto* factory = pf::ObjectFactory::getInstance();
    for (const ReaderEntry& entry : kReaderEntries) {
        // Has to come before the registration below: the other way round, it would remove the
        // entry just added and leave the name without a reader. Rows without the flag skip it and
        // simply add their name.
        if (entry.replacesStock) factory->removeType(entry.name);
        // Passes the function itself without calling it, so no reader is constructed during this
        // loop.
        factory->registerType(entry.name, entry.instance);
    }
}

// Reads only the table and never touches the factory, so it gives the same answer before and after
// registration. The replaced stock readers appear under their stock names, as "ListViewReader" and
// not "ReuseListViewReader".
std::vector<std::string> layoutReaderRegistrationNames() {
    std::vector<std::string> names;
    // Each name is copied into a string of its own, so the caller may change or keep the list
    // without affecting the table.
    for (const ReaderEntry& entry : kReaderEntries) names.emplace_back(entry.name);
    return names;
}
