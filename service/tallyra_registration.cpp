/*
 * Builds the registration record from the type library's own description, so that the registry and
 * the type information agree on names, identifiers, version and locale.
 */
#include "tallyra_registration.h"

#include "tallyra_interface.h"
#include "tallyra_type_library.h"

namespace service {

com::ServerRegistration TallyraRegistration(const std::filesystem::path& library) {
  const com::LibraryDescription& type_library = TallyraLibraryDescription();
  // Values go to the fields by position. "Apartment" keeps an object's calls on the
  // single-threaded apartment that created it.
  return com::ServerRegistration{
      kTallyraProgId,
      type_library.class_type.name,
      CLSID_Tallyra,
      library,
      "Apartment",
      type_library.libid,
      type_library.name,
      type_library.major_version,
      type_library.minor_version,
      type_library.lcid,
      type_library.interface_type.iid,
      type_library.interface_type.name,
  };
}

}  // namespace service
