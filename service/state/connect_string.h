#pragma once
// The connection string of a request: how every look-up and data control opens the project database.
#include <string>
#include <string_view>

namespace service {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;Persist Security Info=False;
// Jet OLEDB:Database Password=<password>", each value written as it is unless it holds a ';', a
// quote or a leading or trailing blank, and then in double quotes with inner double quotes doubled.
std::string BuildAdoConnectString(std::string_view db_file, std::string_view password);

}  // namespace service
