// Makes motion-feedback components known to authored data.
#pragma once

namespace holdout {

void RegisterFeedbackTypes();

}  // namespace holdout
