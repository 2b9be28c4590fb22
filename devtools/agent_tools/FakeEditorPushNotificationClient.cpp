/*
 * Answers an authorization request at once, inside the call itself, with a grant carrying the
 * placeholder token, and names the fields of the key-value record for JSON.
 */
#include "devtools/agent_tools/FakeEditorPushNotificationClient.h"

namespace KorvaneModules::PushNotifications::Editor {

void FakeEditorPushNotificationClient::RequestAuthorization(Completed onCompleted) {
    // Without a callback there is nobody to tell, so the request ends here.
    if (!onCompleted) return;
    onCompleted(AuthorizationResult::Granted(std::string(PlaceholderDeviceToken)));
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EditorKeyValue>& r) {
    r.Name("KorvaneModules.PushNotifications.Editor.EditorKeyValue")
        .Field("key", &EditorKeyValue::key)
        .Field("value", &EditorKeyValue::value);
}

} // namespace KorvaneModules::PushNotifications::Editor
