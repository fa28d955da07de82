// The scripted services must not let a test pass whose expectations never ran.
#include "support/program.h"
#include "support/scripted.h"
#include "support/scriptedprint.h"

#include <QDialog>
#include <gtest/gtest-spi.h>

// Each block queues an answer or an expectation and uses none of it, so the service's end at the
// block's close must report a nonfatal failure carrying the quoted text.
TEST(Harness, WhatATestQueuedAndNothingUsedFailsIt)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices services;
            services.dialogs.setNextAnswer(false);
        },
        "message box answer(s) never asked for");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices services;
            services.files.setNextCancel();
        },
        "file dialog answer(s) never asked for");
    // The queued check itself must never run, since no modal window opens; only the unmet
    // expectation is reported.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices services;
            services.onNextModal([](QDialog*) { ADD_FAILURE() << "this check never runs"; });
        },
        "modal window(s) expected and never opened");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrint print;
            print.setNextCancel();
        },
        "print dialog answer(s) never asked for");
}

// Find must throw, so a test stops at a missing control instead of going on with a null widget.
TEST(Harness, AMissingControlEndsTheTestInsteadOfHandingBackNothing)
{
    QWidget window;
    EXPECT_THROW(Find(&window, "txtNiente"), MissingControl);
    // A null parent window counts as missing too and throws the same way.
    EXPECT_THROW(Find(nullptr, "txtNiente"), MissingControl);
}
