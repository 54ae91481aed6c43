/*
 * Each enable restarts the return timer for pooled objects and each disable cancels it, so a timer
 * left from one showing cannot cut short the object's next use.
 */
#include "foundation/PoolComponent.h"

#include "foundation/PoolExtension.h"

namespace {
const char* const kReturnTimer = "ReturnPools";
constexpr float kShortestLifetime = 0.01f;
}  // namespace

PoolComponent::PoolComponent() {
    RegisterInvokable(kReturnTimer, [this] { ReturnPools(); });
}

void PoolComponent::ReturnPools() {
    PoolExtension::SetPool(*this, poolID, gameObject());
}

void PoolComponent::OnEnable() {
    if (duration < kShortestLifetime) {
        return;
    }
    CancelInvoke(kReturnTimer);
    Invoke(kReturnTimer, duration);
}

void PoolComponent::OnDisable() {
    CancelInvoke(kReturnTimer);
}
