#pragma once

#include "net/ads/Network.h"

/// Diagnostics about the partner networks behind the mediated one.
namespace SKV::Ads {

/// The readable name of the network behind an adapter's class name.
std::string NetworkDisplayName(std::string_view adapterName);

void LogAdapterStatus(const std::map<std::string, ads::Partner>& adapters);

}  // namespace SKV::Ads
