// UICocaManager: the coca exchange panel — the selected amount in its box with its cost,
// the buttons "UICocaManager.Min", "UICocaManager.Minus", "UICocaManager.Plus",
// "UICocaManager.Max" and "UICocaManager.Exchange", and the close button
// ("UICocaManager.CloseButton", which closes the exchange through its manager).
//
// The amount's box is a text entry only in looks: it shows the selection and takes no
// typing.
#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Transform;
class UIInputField;
class UIText;

class UICocaManager : public Component {
public:
    static Color AffordableColour() { return Color::FromHex(0x1E6FD9); }
    static Color UnaffordableColour() { return Color::FromHex(0xE0282E); }

    Ref<GameObject> _TransformHud;  // the panel root
    Ref<UIInputField> _IPValueExchange;
    Ref<UIText> _TextValueExchange;  // the box's text
    Ref<UIText> _TextCost;           // the coins the amount costs
    Ref<UIText> _LabelCurrencyExchange;
    Ref<UIText> _LabelExchange;
    Ref<UIText> _LabelMax;
    Ref<UIText> _LabelMin;

    void Init() {}
    void EnableHud();
    // Plays the button sound and hides the panel.
    void Close();
    void UpdateTextExchangeValue(const std::string& text, Color color);
    void UpdateTextCost(const std::string& text);
    void RefreshLanguage();

    // The buttons; each forwards to the exchange.
    void Min();
    void Minus();
    void Plus();
    void Max();
    void Exchange();
    // The close button: closes the exchange through its manager.
    void CloseButton();

    bool IsShown() const;
    std::string AmountText() const;
    std::string CostText() const;

    // Builds the hidden panel under `canvas` and returns its view.
    static UICocaManager* Build(Transform& canvas);
};
