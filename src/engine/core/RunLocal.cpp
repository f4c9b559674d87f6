#include "engine/core/RunLocal.h"

#include <vector>

namespace {

std::vector<const RunLocalBase*>& InUse() {
    static std::vector<const RunLocalBase*> inUse;
    return inUse;
}

}  // namespace

void RunLocalBase::Enlist() const {
    InUse().push_back(this);
}

void RunLocalBase::ResetAll() {
    // A destructor may bring another value back; it is then the newest and goes next.
    while (!InUse().empty()) {
        const RunLocalBase* newest = InUse().back();
        InUse().pop_back();
        newest->Reset();
    }
}
