/*
 * Plays a session manager inside the test's own process. Qt socket notifiers watch the ICE sockets
 * and hand what arrives to libSM, whose callbacks store the client's answers in one shared state
 * object. The public methods read that state or send the client a request. Both requests go
 * through the handle that newClient stores, so a test waits for clientRegistered() before it calls
 * saveYourself() or die(), and lets the event loop run before it looks at the answer.
 */
#include "TestSessionManager.h"

#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdlib>
#include <vector>

// libSM gets this object's address as callback data and the notifiers' lambdas hold it too, so it
// must stay in one place while either can call.
struct TestSessionManagerState {
    QString address;
    QString error;
    int listenCount = 0;
    IceListenObj *listening = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> listenNotifiers;
    IceConn connection = nullptr;
    std::unique_ptr<QSocketNotifier> connectionNotifier;
    SmsConn client = nullptr;
    bool registered = false;
    // Empty until the client answers; false means it answered that its save failed.
    std::optional<bool> saveDone;
    bool gone = false;

    void accept(IceListenObj from)
    {
        IceAcceptStatus status;
        IceConn accepted = IceAcceptConnection(from, &status);
        if (!accepted || connection)
            return; // one client is all a test needs
        connection = accepted;
        connectionNotifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(connection), QSocketNotifier::Read);
        QObject::connect(connectionNotifier.get(), &QSocketNotifier::activated, [this] { process(); });
    }

    void process()
    {
        // libSM runs the callbacks inside this call, so the state, connection included, may have
        // changed when it returns.
        const IceProcessMessagesStatus status = IceProcessMessages(connection, nullptr, nullptr);
        // A close the client asked for was done by the callback already.
        if (status != IceProcessMessagesSuccess && connection)
            closeConnection();
    }

    void closeConnection()
    {
        // The session layer sits on the ICE connection, so it is released while that connection is
        // still open.
        if (client)
            SmsCleanUp(client);
        client = nullptr;
        connectionNotifier->setEnabled(false);
        connectionNotifier.release()->deleteLater(); // it may be the one calling
        // Without negotiation the close takes effect at once instead of waiting for the client to
        // agree.
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
        connection = nullptr;
        gone = true;
    }
};

namespace {

Bool acceptAnyHost(char *) { return True; }
// The default ends the process when a client goes away.
void ignoreIoError(IceConn) {}

using State = TestSessionManagerState;

State &stateOf(SmPointer data) { return *static_cast<State *>(data); }

Status registerClient(SmsConn client, SmPointer data, char *previousId)
{
    // The callback owns this string; it is null for a client with no earlier session, which free
    // accepts.
    std::free(previousId);
    char *id = SmsGenerateClientID(client);
    const Status replied = SmsRegisterClientReply(client, id);
    std::free(id);
    stateOf(data).registered = replied != 0;
    return replied;
}

void saveYourselfDone(SmsConn, SmPointer data, Bool success) { stateOf(data).saveDone = success != 0; }

void closeConnection(SmsConn, SmPointer data, int count, char **reasons)
{
    // The reasons belong to the callback, even though nothing reads them.
    SmFreeReasons(count, reasons);
    State &state = stateOf(data);
    if (state.connection)
        state.closeConnection();
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    // SmFreeProperty frees one property and not the array, which goes separately below.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

// setProperties keeps nothing, so the answer is an empty list.
void getProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }
void interactRequest(SmsConn client, SmPointer, int) { SmsInteract(client); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
// With a single client there is no other to wait for, so phase 2 is granted at once.
void phase2Request(SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); }

// Fills in a new client's callbacks; libSM wants a mask bit for each one set, so the two lists
// change together. Returning 0 would refuse the client.
Status newClient(SmsConn client, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    stateOf(data).client = client;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    *callbacks = {{registerClient, data},     {interactRequest, data},  {interactDone, data},
                  {saveYourselfRequest, data}, {phase2Request, data},     {saveYourselfDone, data},
                  {closeConnection, data},     {setProperties, data},    {deleteProperties, data},
                  {getProperties, data}};
    return 1;
}

} // namespace

TestSessionManager::TestSessionManager() : state_(std::make_unique<TestSessionManagerState>())
{
    char reason[256] = "";
    // The protocol has to be registered before clients can be listened for; either failure leaves
    // its reason in error() and address() empty.
    if (!SmsInitialize("Vetrolia tests", "1", newClient, state_.get(), acceptAnyHost, sizeof reason, reason) ||
        !IceListenForConnections(&state_->listenCount, &state_->listening, sizeof reason, reason)) {
        state_->error = QString::fromLocal8Bit(reason);
        return;
    }
    IceSetIOErrorHandler(ignoreIoError);
    for (int i = 0; i < state_->listenCount; ++i) {
        IceListenObj from = state_->listening[i];
        IceSetHostBasedAuthProc(from, acceptAnyHost);
        auto notifier = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(from), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, from] { state_->accept(from); });
        state_->listenNotifiers.push_back(std::move(notifier));
    }
    char *ids = IceComposeNetworkIdList(state_->listenCount, state_->listening);
    state_->address = QString::fromLocal8Bit(ids);
    std::free(ids);
}

TestSessionManager::~TestSessionManager()
{
    if (state_->connection)
        state_->closeConnection();
    // The notifiers go first, because freeing the listen objects closes the descriptors they
    // watch.
    state_->listenNotifiers.clear();
    if (state_->listening)
        IceFreeListenObjs(state_->listenCount, state_->listening);
}

QString TestSessionManager::address() const { return state_->address; }
QString TestSessionManager::error() const { return state_->error; }
bool TestSessionManager::clientRegistered() const { return state_->registered; }
std::optional<bool> TestSessionManager::saveDone() const { return state_->saveDone; }
bool TestSessionManager::clientGone() const { return state_->gone; }

void TestSessionManager::saveYourself(bool shutdown)
{
    // Drops the previous answer, so a test cannot take it for the reply to this request.
    state_->saveDone.reset();
    SmsSaveYourself(state_->client, SmSaveBoth, shutdown ? True : False, SmInteractStyleNone, False);
}

void TestSessionManager::die() { SmsDie(state_->client); }
