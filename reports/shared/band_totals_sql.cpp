/*
 * Joins the four pieces once, on the first call; the returned view stays valid because the string
 * is static.
 */
#include "band_totals_sql.h"

#include <string>

namespace reports::shared {

std::string_view BandTotals() {
  static const std::string joined = std::string(kSegmentCount) + std::string(kWordCount) +
                                    std::string(kPercentCount) + std::string(kPlaceableCount);
  return joined;
}

}  // namespace reports::shared
