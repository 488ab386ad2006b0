#include "platform/registry.h"

// The Windows build reads the registry itself behind the same interface; until that reader
// is written, it sees no type libraries, which the selector shows as an empty list.
std::string RegistryFilePath() {
    return {};
}

std::unique_ptr<RegistryKeys> OpenClassesRoot() {
    return ParseRegistryText({});
}
