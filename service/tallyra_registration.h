#pragma once
// What DllRegisterServer records for class Tallyra, served from the library at `library`.
#include <filesystem>

#include "com/registration.h"

namespace service {

com::ServerRegistration TallyraRegistration(const std::filesystem::path& library);

}  // namespace service
