#pragma once
// Names of the game's custom events. Each constant's text is the event name itself.

inline constexpr char NOTIFICATION_CHECK_SHARE_GOLD[] = "NOTIFICATION_CHECK_SHARE_GOLD";
inline constexpr char NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH[] =
    "NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH";
inline constexpr char NOTIFICATION_FACEBOOK_LOGIN_FINISH[] = "NOTIFICATION_FACEBOOK_LOGIN_FINISH";
inline constexpr char NOTIFICATION_FACEBOOK_LOGOUT_FINISH[] = "NOTIFICATION_FACEBOOK_LOGOUT_FINISH";
inline constexpr char NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS[] =
    "NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS";
inline constexpr char NOTIFICATION_GOOGLE_LOGIN_FINISH[] = "NOTIFICATION_GOOGLE_LOGIN_FINISH";
inline constexpr char NOTIFICATION_GOOGLE_LOGOUT_FINISH[] = "NOTIFICATION_GOOGLE_LOGOUT_FINISH";
inline constexpr char NOTIFICATION_INVITE_FRIEND_SUCCESS[] = "NOTIFICATION_INVITE_FRIEND_SUCCESS";
inline constexpr char NOTIFICATION_LOGIN_CHECK_TOKEN[] = "NOTIFICATION_LOGIN_CHECK_TOKEN";
inline constexpr char NOTIFICATION_PURCHASED_FAILED[] = "NOTIFICATION_PURCHASED_FAILED";
inline constexpr char NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH[] =
    "NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH";
inline constexpr char NOTIFICATION_REQUEST_INVITABLE_FRIENDS[] = "NOTIFICATION_REQUEST_INVITABLE_FRIENDS";
inline constexpr char NOTIFICATION_REQUEST_USEDAPP_FRIENDS[] = "NOTIFICATION_REQUEST_USEDAPP_FRIENDS";
inline constexpr char NOTIFICATION_SEND_FREECOIN_SUCCESS[] = "NOTIFICATION_SEND_FREECOIN_SUCCESS";
inline constexpr char NOTIFICATION_THIRD_LOGIN_FINISH[] = "NOTIFICATION_THIRD_LOGIN_FINISH";
inline constexpr char NOTIFICATION_THIRD_LOGOUT_FINISH[] = "NOTIFICATION_THIRD_LOGOUT_FINISH";
inline constexpr char NOTIFICATION_THIRD_PAY_FAILED[] = "NOTIFICATION_THIRD_PAY_FAILED";
inline constexpr char NOTIFICATION_THIRD_PAY_SUCCESS[] = "NOTIFICATION_THIRD_PAY_SUCCESS";
inline constexpr char NOTIFICATION_UMSHARE_FINISH[] = "NOTIFICATION_UMSHARE_FINISH";
inline constexpr char NOTIFICATION_WECHAT_LOGIN_FINISH[] = "NOTIFICATION_WECHAT_LOGIN_FINISH";
inline constexpr char NOTIFICATION_WECHAT_LOGOUT_FINISH[] = "NOTIFICATION_WECHAT_LOGOUT_FINISH";

// A popup was shown / is being removed while the slot-machine scene runs (no user data).
inline constexpr char NOTIFICATION_SHOWUI_IN_GAMESCENE[] = "NOTIFICATION_SHOWUI_IN_GAMESCENE";
inline constexpr char NOTIFICATION_REMOVEUI_IN_GAMESCENE[] = "NOTIFICATION_REMOVEUI_IN_GAMESCENE";

// A tab page asks its tab bar to close the popup holding it (user data: the page node).
inline constexpr char NOTIFICATION_TABLAYER_REMOVEFROMPARENT[] = "NOTIFICATION_TABLAYER_REMOVEFROMPARENT";
// The tab bars refresh the badge numbers of their tabs (no user data).
inline constexpr char NOTIFICATION_REFRESH_TABBAR_BADGE_NUMBER[] = "NOTIFICATION_REFRESH_TABBAR_BADGE_NUMBER";

// The player model changed a displayed value (no user data): gold, tickets, total
// experience, nickname, head picture, level (one per level gained).
inline constexpr char NOTIFICATION_REFRESH_USER_GOLD[] = "NOTIFICATION_REFRESH_USER_GOLD";
inline constexpr char NOTIFICATION_REFRESH_USER_TICKET[] = "NOTIFICATION_REFRESH_USER_TICKET";
inline constexpr char NOTIFICATION_REFRESH_USER_EXP[] = "NOTIFICATION_REFRESH_USER_EXP";
inline constexpr char NOTIFICATION_REFRESH_USER_NICKNAME[] = "NOTIFICATION_REFRESH_USER_NICKNAME";
inline constexpr char NOTIFICATION_REFRESH_USER_HEADPIC[] = "NOTIFICATION_REFRESH_USER_HEADPIC";
inline constexpr char NOTIFICATION_REFRESH_USER_LEVEL[] = "NOTIFICATION_REFRESH_USER_LEVEL";
// The player switched the simulated other players / the auto-spin screen lock (no user data).
inline constexpr char NOTIFICATION_OTHER_PLAYER[] = "NOTIFICATION_OTHER_PLAYER";
inline constexpr char NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE[] =
    "NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE";

// A remote picture requested through ImageDownloadManager is ready or failed: the event
// name is this prefix followed by the URL exactly as requested; user data: a
// const std::string* holding the local file path, empty when the download failed, valid
// only during the dispatch.
inline constexpr char NOTIFICATION_WEBIMAGEVIEW_PREFIX[] = "WebImageView:";

// Machine packages (SceneDownloadManager); user data: a std::pair<int, double>*
// holding the machine id and the percent, valid only during the dispatch. Progress carries
// received / expected x 100 (0 while the length is unknown), finish 100, error 0.
inline constexpr char NOTIFICATION_SCENE_DOWNLOAD_PROGRESS[] = "NOTIFICATION_SCENE_DOWNLOAD_PROGRESS";
inline constexpr char NOTIFICATION_SCENE_DOWNLOAD_FINISH[] = "NOTIFICATION_SCENE_DOWNLOAD_FINISH";
inline constexpr char NOTIFICATION_SCENE_DOWNLOAD_ERROR[] = "NOTIFICATION_SCENE_DOWNLOAD_ERROR";
// A paid machine was bought (no user data).
inline constexpr char NOTIFICATION_SCENE_PAID_SUCCESS[] = "NOTIFICATION_SCENE_PAID_SUCCESS";
// The free dice bonus finished rolling (no user data).
inline constexpr char NOTIFICATION_ROLL_FREE_BONUS_FINISH[] = "NOTIFICATION_ROLL_FREE_BONUS_FINISH";
// A room card chose its room; user data: a std::string* holding the room id.
inline constexpr char NOTIFICATION_SELECT_SCENE[] = "NOTIFICATION_SELECT_SCENE";

// Notice polling (NoticeInfoManager); user data: a std::string* holding the notice's
// JSON text, valid only during the dispatch. A scrolling-text notice for the top bar; a
// fresh tournament opening for the machine HUD.
inline constexpr char NOTIFICATION__NOTICE_MESSAGE[] = "NOTIFICATION__NOTICE_MESSAGE";
inline constexpr char NOTIFICATION__GAME_MATCH[] = "NOTIFICATION__GAME_MATCH";
// A purchase completed; user data: a ShopItemData* valid only during the dispatch.
inline constexpr char NOTIFICATION_PURCHASED_SUCCESSED[] = "NOTIFICATION_PURCHASED_SUCCESSED";

// The login sequence has the server's global values and follows no further redirect: the
// login scene offers its buttons (no user data).
inline constexpr char NOTIFICATION_GETGLOBAL_FINISH[] = "NOTIFICATION_GETGLOBAL_FINISH";
// A Facebook login completed (no user data).
inline constexpr char NOTIFICATION_LOGIN_WITH_FACEBOOK[] = "NOTIFICATION_LOGIN_WITH_FACEBOOK";

// Slot-machine spin cycle between the reel layer and the machine HUD. No user data unless
// stated; an amount is a long long* (signed 64-bit gold) valid only during the dispatch.
// The reels start spinning / may be stopped / have all settled.
inline constexpr char NOTIFICATION_START_SCROLL[] = "NOTIFICATION_START_SCROLL";
inline constexpr char NOTIFICATION_CAN_PRESS_STOPBUTTON[] = "NOTIFICATION_CAN_PRESS_STOPBUTTON";
inline constexpr char NOTIFICATION_ALL_SCROLLNODE_STOP[] = "NOTIFICATION_ALL_SCROLLNODE_STOP";
// The results of a spin have played: the next spin may begin / the player may act again.
inline constexpr char NOTIFICATION_CAN_SPIN_NEXT_ROUND[] = "NOTIFICATION_CAN_SPIN_NEXT_ROUND";
inline constexpr char NOTIFICATION_SCATTER_FINISHED[] = "NOTIFICATION_SCATTER_FINISHED";
// The bonus game ended (amount: its gold); the double-up ended (amount: gold won); the
// free-spin result closed (amount: the free spins' total win).
inline constexpr char NOTIFICATION_LITTLEGAME_FINISHED[] = "NOTIFICATION_LITTLEGAME_FINISHED";
inline constexpr char NOTIFICATION_DOUBLE_FINISH[] = "NOTIFICATION_DOUBLE_FINISH";
inline constexpr char NOTIFICATION_FREE_SPIN_FINISH[] = "NOTIFICATION_FREE_SPIN_FINISH";
// A win celebration was closed by its home button (no amount): the auto-spin series ends.
inline constexpr char NOTIFICATION_STOP_AUTOSPIN[] = "NOTIFICATION_STOP_AUTOSPIN";

// Top bar: the held timed offer changed / was dropped; the pending gift count and the
// pending gold-transfer count changed; the home button asks for the room list (no user data).
inline constexpr char NOTIFICATION_REFRESH_TOP_NODE_SHOP_BUTTON[] =
    "NOTIFICATION_REFRESH_TOP_NODE_SHOP_BUTTON";
inline constexpr char NOTIFICATION_CLEAR_SALES_LAYER[] = "NOTIFICATION_CLEAR_SALES_LAYER";
inline constexpr char NOTIFICATION_REFRESH_GIFT_COUNT[] = "NOTIFICATION_REFRESH_GIFT_COUNT";
inline constexpr char NOTIFICATION_REFRESH_TOP_NODE_USERCOIN_COUNT[] =
    "NOTIFICATION_REFRESH_TOP_NODE_USERCOIN_COUNT";
inline constexpr char NOTIFICATION_SELECT_FIELD[] = "NOTIFICATION_SELECT_FIELD";
