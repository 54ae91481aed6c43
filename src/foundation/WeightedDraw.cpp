/*
 * Draws an index in proportion to integer weights. DrawIndex first lets Problem rule out unusable
 * weights, then takes a random value below the total, and PickIndex maps that value to a row. Sums
 * are kept in 64 bits so that Problem can see a total too big for an int.
 */
#include "foundation/WeightedDraw.h"

#include "engine/Engine.h"
#include "platform/IRandom.h"

long long WeightedDraw::Total(const std::vector<int>& weights) {
    long long total = 0;
    for (int weight : weights) {
        total += weight;
    }
    return total;
}

// With weights 2, 0, 3 the values 0 and 1 give index 0, and 2 to 4 give index 2. A value of 5
// passes every sum and gives −1.
int WeightedDraw::PickIndex(const std::vector<int>& weights, long long r) {
    if (r < 0) {
        return -1;
    }
    long long sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // A negative weight would make the running sum go back; it never wins.
        if (weights[i] <= 0) {
            continue;
        }
        sum += weights[i];
        if (r < sum) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* WeightedDraw::Problem(const std::vector<int>& weights) {
    for (int weight : weights) {
        if (weight < 0) {
            return "a weight is below 0";
        }
    }
    const long long total = Total(weights);
    if (total <= 0) {
        return "the weights add up to 0";
    }
    if (total > MaxTotal) {
        return "the weights add up to more than 2147483647";
    }
    return "";
}

int WeightedDraw::DrawIndex(const std::vector<int>& weights, IRandom& random) {
    // Problem answers an empty text for usable weights, so a first character means refusal. This
    // check is also what makes the cast of the total to int lossless.
    if (*Problem(weights) != '\0') {
        return -1;
    }
    const int total = static_cast<int>(Total(weights));
    return PickIndex(weights, random.Range(0, total));
}

int WeightedDraw::DrawIndex(const std::vector<int>& weights) {
    Engine* engine = Engine::Current();
    if (!engine || !engine->HasRandom()) {
        return -1;
    }
    return DrawIndex(weights, engine->random());
}
