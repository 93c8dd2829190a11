#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Several QtTest classes in one executable: each test file registers its class with
// RODANZA_TEST(Class) and the shared main runs them all.
namespace TestMain {
using Factory = std::function<std::unique_ptr<QObject>()>;
int add(const char *name, Factory f);

// A hidden mode of the test executable for tests that need another process (one killed part-way,
// one run as another user): "test_x --helper NAME ARGS..." runs the helper registered as NAME
// with ARGS under a QCoreApplication and exits with what it returns; no test runs.
using Helper = std::function<int(const QStringList &args)>;
int addHelper(const char *name, Helper h);
// The command line that runs helper name with args in a new process: program and arguments.
QStringList helperCommand(const char *name, const QStringList &args = {});
}

#define RODANZA_TEST(Class)                                                                   \
    static const int Class##_registered =                                                     \
        TestMain::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
