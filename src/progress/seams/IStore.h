#pragma once
// The rating prompts that lead to the store page.
namespace sl {

class IStore {
public:
    virtual ~IStore() = default;

    virtual void openRateUs() = 0; // the rate-us prompt
    virtual void openLikeUs() = 0; // the like-us prompt
};

} // namespace sl
