// Helper: arithmetic on big values and the small time operations of every timed feature.
//
// A big value is a pair (value, unit) meaning value × 1000^unit. It is never grouped into a
// structure: every operation takes and returns the two parts. The operations produce the
// normal form
//   unit = 0 and value in [0, 1000], or unit ≥ 1 and value in (1, 1000]
// and comparisons are only meaningful between values in normal form.
//
// Degenerate inputs (infinite or NaN mantissas, negative units, a zero divisor) end the
// loops instead of spinning, so no operation can hang the frame.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/StringFast.h"
#include "platform/DateTime.h"

class Helper {
public:
    // Adds valueAdd·1000^unitAdd (times `times`) to (value, unit) in place, then carries.
    static void AddValue(double& value, int& unit, double valueAdd, int unitAdd);
    static void AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times);
    // (value, unit) − (valueMinus, unitMinus), never below 0, brought into normal form.
    static void MinusValue(double value, int unit, double valueMinus, int unitMinus,
                           double& valueOut, int& unitOut);
    // Carries the mantissa down to at most 1000; returns the new unit.
    static int FixUnit(double& value, int& unit);
    // Spreads the value into the mantissa until it is at least 1000 or the unit is 0;
    // returns the new mantissa.
    static float FixNumber(float& value, int& unit);
    // The product of two big values, carried.
    static void GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                     double coinExchange, int coinExchangeUnit);
    // The whole number of times (valueIn, unitIn) fits into (coins, unit).
    static void GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut,
                              int& unitOut);
    // True when (valueSmaller, unitSmaller) ≤ (valueBigger, unitBigger).
    static bool IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller,
                                 int unitSmaller);
    // True when (valueBigger, unitBigger) < (valueSmaller, unitSmaller).
    static bool IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);

    // "mm:ss" with at least two digits each; minutes are not capped (3725 → "62:05").
    static std::string ConvertToTime(int time);
    // The current moment from the engine's clock (the system clock when no engine runs).
    static DateTime GetUtcTime();
    // The current moment as stored text, "MM/dd/yyyy HH:mm:ss".
    static std::string GetUtcTimeString();
    // "01/01/2000": the stored moment that means never.
    static std::string GetDefaultUTCTimeString();

private:
    static StringFast _StringFast;
};
