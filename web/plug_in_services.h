#pragma once

#include <cstdint>
#include <string>

// Carries out a host service a plug-in asked for in its idle or click call,
// once, after the call: the request byte and the request's block, which
// lies in the plug-in's memory and is copied before it is read. Requests
// with values the program cannot take (angles out of range, a zone offset
// beyond 14 hours, non-finite numbers) are refused with one line on
// standard error naming the plug-in; a request without its block, an
// unknown request or one made while no sky view is in front does nothing.
void ServePlugInRequest(const std::string& plugInName, std::uint8_t request, const void* data);
