#pragma once
// What a lobby machine tile does when its machine is ready, for play scripts that play
// before the lobby exists: it asks the server to enter the machine ("enterscene" with
// "sceneid", "sceneversion" and "fieldID", busy indicator up until the reply) and opens
// the machine's loading scene with the reply. Main thread only.
//
// Timing: send() posts the request at once; the reply opens the loading scene during the
// step that delivers it (the scene swap follows at the next step). Ownership: the driver
// owns it; the reply never reaches it once it is destroyed.

#include <string>

#include "Net/HttpMessageHandler.h"

class MachineEntry : public HttpMessageHandler {
public:
    enum class State { Idle, Waiting, Entered, Refused };

    // Reads the installed version of machine `sceneId` ("Game%d/version" through the
    // search paths) and sends "enterscene"; Refused at once when there is no version.
    void send(int sceneId);
    State state() const { return state_; }
    // Why the entry was refused, for the driver's message.
    const std::string& reason() const { return reason_; }

    // The "enterscene" reply: "canEnter" false refuses (logged as "enter scene failed");
    // otherwise the loading scene of the reply's "sceneId" replaces the running scene.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // A refused reply ends the wait.
    void handleHttpErrorcode(const std::string& tag, int errorcode) override;

private:
    void refuse(const std::string& why);

    int sceneId_ = 0;
    State state_ = State::Idle;
    std::string reason_;
};
