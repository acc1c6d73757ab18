/*
 * Registers the UI's components and data assets with the type registry, then the methods that
 * buttons may call, each under a text name. A new UI type or button method needs its own line here
 * before authored data can refer to it.
 */
#include "ui/RegisterUiTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/ui/ClickMethods.h"
#include "ui/AwayEarningsPanel.h"
#include "ui/CapacityDisplayer.h"
#include "ui/CashUIManager.h"
#include "ui/FPSDisplay.h"
#include "ui/GamePlayPanel.h"
#include "ui/InventoryUIDisplayer.h"
#include "ui/InventoryUIItemDisplayer.h"
#include "ui/ItemsInfoDisplayer.h"
#include "ui/LevelDisplayer.h"
#include "ui/LevelProgressBar.h"
#include "ui/MuteBtn.h"
#include "ui/PanelEvent.h"
#include "ui/PanelEventButton.h"
#include "ui/ResourceDemanderDisplayer.h"
#include "ui/Setting.h"
#include "ui/SettingBtn.h"
#include "ui/ShoppingPanel.h"
#include "ui/StartPanel.h"
#include "ui/UIDisplayerBouncer.h"
#include "ui/UIPanelEventConnector.h"
#include "ui/UIShaker.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradePriceTable.h"
#include "ui/UpgradeShop.h"
#include "ui/WorldFinishedPanel.h"

namespace holdout {

// The two halves are separate tables: registering a type does not make its methods clickable. The
// texts given to ClickMethods are names of their own, so renaming a C++ method does not change
// them, while changing a text cuts off the data that uses it.
void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<CapacityDisplayer>();
    r.RegisterComponent<UIDisplayerBouncer>();
    // Only concrete classes are listed. InventoryUIDisplayer_Base and InventoryUIItem have pure
    // virtual methods, so no instance of them could be created.
    r.RegisterComponent<InventoryUIDisplayer>();
    r.RegisterComponent<InventoryUIItemDisplayer>();
    r.RegisterComponent<LevelDisplayer>();
    r.RegisterComponent<LevelProgressBar>();
    r.RegisterComponent<ItemsInfoDisplayer>();
    r.RegisterComponent<ResourceDemanderDisplayer>();

    r.RegisterComponent<StartPanel>();
    r.RegisterComponent<GamePlayPanel>();
    r.RegisterComponent<WorldFinishedPanel>();
    r.RegisterComponent<AwayEarningsPanel>();
    r.RegisterComponent<ShoppingPanel>();
    r.RegisterComponent<UpgradePanel>();
    r.RegisterComponent<UIPanelEventConnector>();
    // PanelEvent and UpgradePriceTable derive from Asset rather than Component, hence the other
    // call.
    r.RegisterAsset<PanelEvent>();
    r.RegisterComponent<PanelEventButton>();
    r.RegisterComponent<Setting>();
    r.RegisterComponent<SettingBtn>();
    r.RegisterComponent<MuteBtn>();
    r.RegisterComponent<CashUIManager>();
    r.RegisterComponent<FPSDisplay>();
    r.RegisterComponent<UpgradeShop>();
    r.RegisterComponent<UIShaker>();
    r.RegisterAsset<UpgradePriceTable>();

    ClickMethods::Register<StartPanel>("TapToStart", &StartPanel::TapToStart);
    // Show and Hide are registered once, on the base class GameUIPanel, not again for each panel.
    ClickMethods::Register<GameUIPanel>("Show", &GameUIPanel::Show);
    ClickMethods::Register<GameUIPanel>("Hide", &GameUIPanel::Hide);
    ClickMethods::Register<WorldFinishedPanel>("NextWorld", &WorldFinishedPanel::NextWorld);
    ClickMethods::Register<Setting>("OnGearClick", &Setting::OnGearClick);
    ClickMethods::Register<Setting>("OnVibrateClick", &Setting::OnVibrateClick);
    ClickMethods::Register<Setting>("OnSoundClick", &Setting::OnSoundClick);
    // SettingBtn and MuteBtn both use the name "OnClick"; the type argument tells the two entries
    // apart.
    ClickMethods::Register<SettingBtn>("OnClick", &SettingBtn::OnClick);
    ClickMethods::Register<MuteBtn>("OnClick", &MuteBtn::OnClick);
    ClickMethods::Register<PanelEventButton>("ShowPanel", &PanelEventButton::ShowPanel);
    ClickMethods::Register<PanelEventButton>("HidePanel", &PanelEventButton::HidePanel);
    // The void wrappers are bound, not TryBuyCapacity and TryBuySpeed, because only the wrappers
    // answer a refused purchase with a shake and a vibration.
    ClickMethods::Register<UpgradeShop>("BuyCapacity", &UpgradeShop::BuyCapacity);
    ClickMethods::Register<UpgradeShop>("BuySpeed", &UpgradeShop::BuySpeed);
}

}  // namespace holdout
