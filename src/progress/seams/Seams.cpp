/*
 * Answers each seam with the installed object, or with its null object while none is set, so
 * callers need no null check.
 */
#include "progress/seams/Seams.h"

#include "progress/seams/NullSeams.h"

namespace sl {

namespace {
// The null objects hold no state, so one of each serves every caller.
template <class Null, class Seam> Seam& orNull(const std::shared_ptr<Seam>& installed) {
    // Made at first use, one per seam type; it outlives a reset of the holder.
    static Null null;
    // The reference does not keep an installed object alive, so ask again at each use instead of
    // holding on to it across a set or reset.
    return installed ? *installed : null;
}
} // namespace

IAdService& Seams::ads() { return orNull<NullAdService>(Instance()._ads); }
IAnalytics& Seams::analytics() { return orNull<NullAnalytics>(Instance()._analytics); }
IConsent& Seams::consent() { return orNull<NullConsent>(Instance()._consent); }
ISocial& Seams::social() { return orNull<NullSocial>(Instance()._social); }
IRatingPrompts& Seams::ratingPrompts() { return orNull<NullRatingPrompts>(Instance()._ratingPrompts); }
IPurchases& Seams::purchases() { return orNull<NullPurchases>(Instance()._purchases); }
IDailyPart& Seams::dailyPart() { return orNull<NullDailyPart>(Instance()._dailyPart); }
IActivityPart& Seams::activityPart() { return orNull<NullActivityPart>(Instance()._activityPart); }
IStoreScreens& Seams::storeScreens() { return orNull<NullStoreScreens>(Instance()._storeScreens); }

} // namespace sl
