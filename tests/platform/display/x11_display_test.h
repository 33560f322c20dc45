// A test with the X11 display open on an X server of its own, and a second
// connection to that server, as another program on the desktop has.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <stdlib.h>

#include <memory>

#include "platform/display/x11_backend.h"
#include "tests/platform/display/private_x_server.h"

class X11DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.Started());
        setenv("DISPLAY", server.Name().c_str(), 1);
        backend = display::OpenX11Display();
        ASSERT_NE(backend, nullptr);
        other = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(other, nullptr);
    }

    void TearDown() override
    {
        if (other != nullptr) XCloseDisplay(other);
        backend.reset();
    }

    PrivateXServer server;
    std::unique_ptr<display::Backend> backend;
    Display *other = nullptr;  // the other program's connection
};
