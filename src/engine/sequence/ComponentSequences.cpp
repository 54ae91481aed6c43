// PLACEHOLDER — to be replaced by the timed-sequence implementation.
#include "engine/Component.h"
#include "engine/sequence/SequenceScheduler.h"
SequenceHandle Component::StartSequence(Sequence) { return {}; }
void Component::StopSequence(const SequenceHandle&) {}
void Component::StopAllSequences() {}
void Component::RegisterInvokable(const std::string& name, std::function<void()> op) { _Invokables[name] = std::move(op); }
void Component::Invoke(const std::string&, float) {}
void Component::InvokeRepeating(const std::string&, float, float) {}
void Component::CancelInvoke(const std::string&) {}
void Component::CancelInvoke() {}
bool Component::IsInvoking(const std::string&) const { return false; }
