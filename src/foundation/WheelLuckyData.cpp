/*
 * Holds the wheel's slots, draws a reward from them and answers lookups by reward or by position.
 * A draw gathers the weights in slot order and passes them to WeightedDraw, so the index that
 * comes back addresses the slots directly. Lookups by reward scan from the front and stop at the
 * first match. Load fills the slots from a table and checks each one as it is read, then the
 * weights as a whole.
 */
#include "foundation/WheelLuckyData.h"

#include <algorithm>

#include "engine/Engine.h"
#include "foundation/DataTableReader.h"
#include "foundation/WeightedDraw.h"
#include "platform/IRandom.h"

std::vector<int> WheelLuckyData::Weights() const {
    std::vector<int> weights;
    weights.reserve(_WheelLuckyProperties.size());
    for (const WheelLuckyProperty& slot : _WheelLuckyProperties) {
        weights.push_back(slot.Percent);
    }
    return weights;
}

RewardEnums::RewardId WheelLuckyData::GetRandomReward(IRandom& random) const {
    const int index = WeightedDraw::DrawIndex(Weights(), random);
    if (index < 0) {
        // An unusable table still has to give a reward: the first slot's, or the enum's first
        // value when there are no slots.
        return _WheelLuckyProperties.empty() ? RewardEnums::RewardId::X5RewardCoins
                                             : _WheelLuckyProperties.front().Id;
    }
    return _WheelLuckyProperties[index].Id;
}

RewardEnums::RewardId WheelLuckyData::GetRandomReward() const {
    Engine* engine = Engine::Current();
    if (engine && engine->HasRandom()) {
        return GetRandomReward(engine->random());
    }
    return _WheelLuckyProperties.empty() ? RewardEnums::RewardId::X5RewardCoins
                                         : _WheelLuckyProperties.front().Id;
}

int WheelLuckyData::GetIndexReward(RewardEnums::RewardId id) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (_WheelLuckyProperties[i].Id == id) {
            return i;
        }
    }
    // The same answer as a match in the first slot, so a caller cannot tell a missing reward from
    // that one.
    return 0;
}

int WheelLuckyData::GetQuantity(RewardEnums::RewardId id) const {
    for (const WheelLuckyProperty& slot : _WheelLuckyProperties) {
        if (slot.Id == id) {
            return slot.Quantity;
        }
    }
    if (_WheelLuckyProperties.empty()) {
        return 0;
    }
    Engine* engine = Engine::Current();
    // The table is known to have a slot here, so index 0 is valid when there is no random source.
    const int index = engine && engine->HasRandom() ? engine->random().Range(0, GetSize()) : 0;
    return _WheelLuckyProperties[index].Quantity;
}

// Unlike GetQuantity, an index outside the table, negative included, gives 0 and never another
// slot's quantity.
int WheelLuckyData::GetQuantityAt(int index) const {
    return index >= 0 && index < GetSize() ? _WheelLuckyProperties[index].Quantity : 0;
}

std::string WheelLuckyData::GetIcon(RewardEnums::RewardId id) const {
    for (const WheelLuckyProperty& slot : _WheelLuckyProperties) {
        if (slot.Id == id) {
            return slot.Icon;
        }
    }
    return "";
}

std::string WheelLuckyData::GetIconAt(int index) const {
    return index >= 0 && index < GetSize() ? _WheelLuckyProperties[index].Icon : "";
}

// Takes the largest Box slot, not the sum, because a spin draws a single slot: Box slots of 3 and
// 5 give 5.
int WheelLuckyData::GetMaxBoxQuantity() const {
    int most = 0;
    for (const WheelLuckyProperty& slot : _WheelLuckyProperties) {
        if (slot.Id == RewardEnums::RewardId::Box) {
            most = std::max(most, slot.Quantity);
        }
    }
    return most;
}

bool WheelLuckyData::IsGrantable(RewardEnums::RewardId id) {
    // Each reward is listed and there is no default, so a compiler that checks enum switches can
    // point here when a reward is added. Until it is listed as grantable, a new one falls through
    // to false.
    switch (id) {
        case RewardEnums::RewardId::X5RewardCoins:
        case RewardEnums::RewardId::Diamonds:
        case RewardEnums::RewardId::SpeedUp:
        case RewardEnums::RewardId::Box:
            return true;
        case RewardEnums::RewardId::Cash:
            break;
    }
    return false;
}

bool WheelLuckyData::Load(const std::string& path, WheelLuckyData& out, std::string& error) {
    DataTableReader in(path);
    if (in.Open("_WheelLuckyProperties")) {
        // Stops after the first row with a problem, so later rows are not read.
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            WheelLuckyProperty slot;
            int id = 0;
            in.Int(i, "Id", 0, RewardEnums::RewardCount - 1, id);
            slot.Id = static_cast<RewardEnums::RewardId>(id);
            // Tested only while nothing has failed, so an Id that could not be read is not judged
            // as a reward.
            if (in.ok() && !IsGrantable(slot.Id)) {
                in.Fail(i, "Id", std::to_string(id) + " (Cash) is a reward the wheel cannot grant");
            }
            // The limit depends on the reward, so Id has to be read before Quantity: 65 diamonds
            // pass, 65 boxes do not.
            const int most = slot.Id == RewardEnums::RewardId::Box ? MaxBoxes : MaxQuantity;
            in.Int(i, "Quantity", 1, most, slot.Quantity);
            // A weight of 0 is accepted: the slot stays on the wheel but is never drawn by weight.
            in.Int(i, "Percent", 0, WeightedDraw::MaxTotal, slot.Percent);
            in.Text(i, "Icon", slot.Icon);
            if (in.ok() && slot.Icon.empty()) {
                in.Fail(i, "Icon", "is empty");
            }
            out._WheelLuckyProperties.push_back(slot);
            // Summed after the slot is added, so the error names the row that crosses the limit.
            // Two weights of 2000000000 each pass their own range, and the second one fails here.
            if (in.ok() && WeightedDraw::Total(out.Weights()) > WeightedDraw::MaxTotal) {
                in.Fail(i, "Percent", "the weights add up to more than 2147483647");
            }
        }
    }
    // Needs the whole table, since single weights of 0 are allowed and only their sum shows that
    // nothing could be drawn.
    if (in.ok() && WeightedDraw::Total(out.Weights()) <= 0) {
        in.Fail(in.RowCount() - 1, "Percent", "the weights of all slots add up to 0");
    }
    error = in.Error();
    return in.ok();
}
