// Writes the scripted session's recording (ScriptedSession.h) to the file given, for the test
// of `coffee-ar play --replay`: made fresh by each test run, so it is always this version's.

#include <iostream>
#include <string>

#include "ScriptedSession.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_scripted_session FILE\n";
        return 2;
    }
    std::string error;
    if (!app::WriteRecording(argv[1], scripted::RecordSession(false).recording, error)) {
        std::cerr << "record_scripted_session: " << error << "\n";
        return 1;
    }
    return 0;
}
