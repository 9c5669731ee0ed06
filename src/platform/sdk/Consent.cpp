/*
 * Keeps the player's consent answer and runs the form that obtains it. The constructor restores a
 * stored answer, and while there is one, loadAndShowFormIfRequired completes without asking.
 * Otherwise ask() goes through the presenter, or agrees by itself without one, then records,
 * stores and reports the result. Completions pass through finish(), which posts them to the main
 * thread.
 */
#include "platform/sdk/Consent.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {

DesktopConsentSdk::DesktopConsentSdk(std::optional<std::filesystem::path> file) : _file(std::move(file)) {
    if (!_file) return;
    std::string err;
    auto j = json::readFile(*_file, json::limits::Consent, &err, true);
    if (!j && err.empty()) return;
    // An unreadable file yields status -1, so it also reaches the warning below and the player
    // counts as not having answered.
    if (!j) Log::error("[Consent] " + _file->string() + " is not readable: " + err);
    const int status = j ? json::getInt(*j, "status", -1) : -1;
    // Only the two values ask() can store are accepted: 3 (agreed) and 2 (refused). A 0 or 1 in
    // the file is treated as no answer.
    if (status == static_cast<int>(ConsentStatus::Obtained) || status == static_cast<int>(ConsentStatus::Required)) {
        _status = static_cast<ConsentStatus>(status);
        _answered = true;
    } else {
        Log::warning("[Consent] " + _file->string() + " holds no answer; asking again");
    }
}

void DesktopConsentSdk::store() {
    if (!_file) return;
    OrderedJson j;
    j["status"] = static_cast<int>(_status);
    files::writeAtomic(*_file, j.dump());
}

void DesktopConsentSdk::finish(ConsentDone done, std::optional<ConsentFormError> error) {
    if (!done) return;
    // The object must be owned by a shared_ptr: without an owner the weak pointer is empty and the
    // completion is silently dropped, as it is when the SDK dies before the post runs.
    std::weak_ptr<DesktopConsentSdk> weak = weak_from_this();
    MainThread::post([weak, done = std::move(done), error] {
        if (weak.lock()) done(error);
    });
}

void DesktopConsentSdk::requestInfoUpdate(const ConsentRequest&, ConsentDone done) {
    _infoUpdated = true;
    // A restored or given answer is kept; only an unanswered status moves to Required.
    if (!_answered) _status = ConsentStatus::Required;
    finish(std::move(done));
}

void DesktopConsentSdk::ask(ConsentDone done) {
    auto answer = [this, done = std::move(done)](bool agreed) mutable {
        // A refusal still records an answer: the player is not asked again at each start.
        _status = agreed ? ConsentStatus::Obtained : ConsentStatus::Required;
        _answered = true;
        Log::info(std::string("[Consent] answered: ") + (agreed ? "agreed" : "refused"));
        store();
        finish(std::move(done));
    };
    if (_presenter)
        _presenter(std::move(answer));
    else
        answer(true);
}

void DesktopConsentSdk::loadAndShowFormIfRequired(ConsentDone dismissed) {
    if (_answered) {
        finish(std::move(dismissed));
        return;
    }
    ask(std::move(dismissed));
}

void DesktopConsentSdk::loadForm(ConsentDone done) { finish(std::move(done)); }

// Asks even when an answer exists, so the player can change it; the new one overwrites the stored
// one.
void DesktopConsentSdk::showPrivacyOptionsForm(ConsentDone done) { ask(std::move(done)); }

void DesktopConsentSdk::reset() {
    _status = ConsentStatus::Unknown;
    _answered = false;
    _infoUpdated = false;
    // The file has to go too, or the next start would restore the old answer.
    if (_file) files::remove(*_file);
}

} // namespace sl
