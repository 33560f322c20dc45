/*
 * Runs Xephyr as a client of the host Xvfb and stops it before host_ is destroyed; if the host
 * never started, name_ stays empty.
 */
#include "tests/platform/display/two_monitor_x_server.h"

#include <vector>

TwoMonitorXServer::TwoMonitorXServer(bool withRandr)
{
    if (!host_.Started()) return;
    std::vector<std::string> command = {"Xephyr",  "+xinerama",       "-screen",   "1024x768+0+0",
                                        "-screen", "1024x768+1030+0", "-nolisten", "tcp"};
    if (!withRandr) command.insert(command.end(), {"-extension", "RANDR"});
    name_ = StartXServer(command, host_.Name(), &pid_);
}

TwoMonitorXServer::~TwoMonitorXServer() { StopXServer(&pid_); }
