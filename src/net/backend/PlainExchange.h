#pragma once

#include "net/backend/Exchange.h"

namespace backend {

/// An exchange over plain HTTP.
class PlainExchange : public Exchange {
public:
    using Exchange::Exchange;

private:
    void Talk() override;
    void Read();
};

}  // namespace backend
