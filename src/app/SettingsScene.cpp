#include "app/SettingsScene.h"

#include "app/ApplicationLanguage.h"
#include "app/ComfortSettings.h"
#include "app/SettingManager.h"
#include "app/UIComfortSettings.h"
#include "app/UILanguageManager.h"
#include "app/UISaveBackups.h"
#include "app/UISettingManager.h"
#include "board/PanelSlicing.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/AppInfo.h"
#include "services/RateScript.h"
#include "services/Utilities.h"

void SettingsScene::Build(Engine& engine, Transform& canvas) {
    AppInfo& info = AppInfo::Create(engine);
    // The picker switches languages through the scene's language object, which reloads the
    // texts; a scene built without one would switch without rewriting a single label.
    if (!ApplicationLanguage::Instance()) {
        engine.CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
    }

    GameObject& panels = canvas.gameObject();
    UISettingManager* view = UISettingManager::Build(panels);
    // The fan pages are the same pages the app's links lead to, once completed.
    view->_FacebookFanpage = info.FACEBOOK_LINK;
    view->_TwitterFanpage = info.TWITTER_LINK;
    if (!info.LinksCompleted()) {
        view->_FacebookFanpage += Utilities::EscapeURL(info.FACEBOOK_ID);
        view->_TwitterFanpage += Utilities::EscapeURL(info.TWITTER_NAME);
    }

    auto* settings = engine.CreateObject("SettingManager").AddComponent<SettingManager>();
    settings->_UiSettingManager = view;
    UILanguageManager::Build(panels);
    UIComfortSettings::Build(panels);
    UISaveBackups::Build(panels);
    engine.CreateObject("ComfortSettings").AddComponent<ComfortSettings>();
    RateScript::Build(panels);
    engine.CreateObject("Settings.PanelSlicing").AddComponent<PanelSlicing>();
}
