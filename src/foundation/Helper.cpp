#include "foundation/Helper.h"

#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/SystemClock.h"

namespace {
constexpr double kUnitStep = 1000.0;
constexpr double kUnitFraction = 0.001;
// Units further apart than this leave the smaller amount below double precision.
constexpr int kMinusUnitReach = 5;

// Units come from the save and the designer tables; sums and gaps of two of them are
// taken in 64 bits and held in the int range, so that no unit, however wrong, overflows.
int ClampUnit(long long unit) {
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(unit < lowest ? lowest : (unit > highest ? highest : unit));
}

double UnitFactor(long long gap) {
    return std::pow(kUnitFraction, static_cast<double>(gap));
}

void Carry(double& value, int& unit) {
    while (value > kUnitStep && std::isfinite(value) && unit < std::numeric_limits<int>::max()) {
        value /= kUnitStep;
        unit += 1;
    }
}
}  // namespace

StringFast Helper::_StringFast{32};

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) {
    const long long gap = static_cast<long long>(unit) - unitAdd;
    if (gap > 0) {
        value = value + valueAdd * UnitFactor(gap);
    } else {
        value = value * UnitFactor(-gap) + valueAdd;
        unit = unitAdd;
    }
    Carry(value, unit);
}

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
    AddValue(value, unit, valueAdd * times, unitAdd);
}

void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                        int& unitOut) {
    double v = value;
    int u = unit;
    if (unit < unitMinus) {
        Log::Info("[Minus] Error minus.");
        v = 0.0;
        u = 0;
    } else if (static_cast<long long>(unit) - unitMinus <= kMinusUnitReach) {
        v = value - valueMinus * UnitFactor(static_cast<long long>(unit) - unitMinus);
    }
    if (v < 0.0) {
        v = 0.0;
        u = 0;
    }
    // A negative unit would only move further from 0 by borrowing, so it stops at 0.
    while (v < kUnitStep && u > 0) {
        v *= kUnitStep;
        u -= 1;
    }
    Carry(v, u);
    valueOut = v;
    unitOut = u;
}

int Helper::FixUnit(double& value, int& unit) {
    Carry(value, unit);
    return unit;
}

float Helper::FixNumber(float& value, int& unit) {
    while (value < 1000.0f && unit > 0) {
        unit -= 1;
        value *= 1000.0f;
    }
    return value;
}

void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                  double coinExchange, int coinExchangeUnit) {
    coins = exchange * coinExchange;
    unit = ClampUnit(static_cast<long long>(unitExchange) + coinExchangeUnit);
    Carry(coins, unit);
}

void Helper::GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut,
                           int& unitOut) {
    unitOut = ClampUnit(static_cast<long long>(unit) - unitIn);
    double q = coins / valueIn;
    // Nothing fits into nothing, and nothing fits a zero or broken divisor: spreading
    // such a quotient into the mantissa would never end.
    if (!(q > 0.0) || !std::isfinite(q)) {
        valueOut = 0.0;
        unitOut = 0;
        return;
    }
    while (q < kUnitStep && unitOut != 0) {
        unitOut -= 1;
        q *= kUnitStep;
    }
    valueOut = std::floor(q);
}

bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller,
                              int unitSmaller) {
    if (unitBigger > unitSmaller) {
        return true;
    }
    if (unitBigger < unitSmaller) {
        return false;
    }
    return valueBigger >= valueSmaller;
}

bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
    if (unitBigger > unitSmaller) {
        return false;
    }
    if (unitBigger < unitSmaller) {
        return true;
    }
    return valueBigger < valueSmaller;
}

std::string Helper::ConvertToTime(int time) {
    // A timer that ran past its end reads as finished, not as "00:-5".
    if (time < 0) {
        time = 0;
    }
    const int minutes = time / 60;
    const int seconds = time % 60;
    _StringFast.Clear();
    if (minutes < 10) {
        _StringFast.Append("0");
    }
    _StringFast.Append(static_cast<std::int32_t>(minutes)).Append(":");
    if (seconds < 10) {
        _StringFast.Append("0");
    }
    _StringFast.Append(static_cast<std::int32_t>(seconds));
    return _StringFast.ToString();
}

DateTime Helper::GetUtcTime() {
    Engine* engine = Engine::Current();
    if (engine && engine->HasClock()) {
        return engine->clock().UtcNow();
    }
    static SystemClock fallback;
    return fallback.UtcNow();
}

std::string Helper::GetUtcTimeString() {
    return GetUtcTime().ToText();
}

std::string Helper::GetDefaultUTCTimeString() {
    return "01/01/2000";
}
