/*
 * Checks how a container turns bindings into a connected set of live services. A test typically
 * binds interfaces, classes or existing objects, calls Compose, then reads the outcome through
 * Resolve and through the shared Journal, where constructors, Construct methods and some
 * destructors leave a line. Services come to life in two steps: a default constructor makes the
 * object, then Construct hands it its collaborators by reference, which is what lets two services
 * hold each other. Bindings have to come before Compose and Resolve after it. Objects bound by
 * instance still belong to the test, so they are declared ahead of the container.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/di/Journal.h"

namespace {

using test::Journal;
using test::JournalCount;
using test::JournalHas;
using test::JournalIndex;

struct IMovementService {
    virtual ~IMovementService() = default;
};
struct ICameraService {
    virtual ~ICameraService() = default;
};
struct IControlService {
    virtual ~IControlService() = default;
    virtual bool IsReady() const = 0;
};

class MovementService;
class CameraService;

// Asks for no collaborators, so it sits outside the cycle that Movement and Camera form. _ready
// turns true only in Construct, which lets a dependent tell a finished service from one that has
// merely been created.
class ControlService : public IControlService {
public:
    ControlService() { Journal().push_back("new Control"); }
    bool IsReady() const override { return _ready; }

private:
    // Construct is private, and this friendship is what lets the container call it. A new service
    // with a private Construct needs the same line.
    friend class engine::ContainerAccess;
    void Construct() {
        Journal().push_back("construct Control");
        _ready = true;
    }
    bool _ready = false;
};

class MovementService : public IMovementService {
public:
    MovementService() { Journal().push_back("new Movement"); }
    ICameraService* Camera() const { return _camera; }
    bool SawReadyControl() const { return _sawReadyControl; }
    int Constructs() const { return _constructs; }

private:
    friend class engine::ContainerAccess;
    // The parameter types are the dependency list: the container finds a binding for each by type.
    // Control is outside the cycle and already constructed here, so its IsReady answer means
    // something. Camera needs Movement in turn and may exist without having had its own Construct
    // yet, so only its address is stored.
    void Construct(ICameraService& camera, IControlService& control) {
        Journal().push_back("construct Movement");
        _camera = &camera;
        _sawReadyControl = control.IsReady();
        ++_constructs;
    }
    ICameraService* _camera = nullptr;
    bool _sawReadyControl = false;
    // A count rather than a flag, so that a second Construct call would show up as 2.
    int _constructs = 0;
};

class CameraService : public ICameraService {
public:
    CameraService() { Journal().push_back("new Camera"); }
    IMovementService* Movement() const { return _movement; }
    int Constructs() const { return _constructs; }

private:
    friend class engine::ContainerAccess;
    // Closes the cycle, since Movement asks for Camera as well. Only the address is kept, because
    // Movement may still be waiting for its own Construct.
    void Construct(IMovementService& movement) {
        Journal().push_back("construct Camera");
        _movement = &movement;
        ++_constructs;
    }
    IMovementService* _movement = nullptr;
    int _constructs = 0;
};

struct ILonelyService {
    virtual ~ILonelyService() = default;
};
// Neither asks for a service nor is asked for by one here, so only Eager or a direct Resolve can
// bring it to life.
class LonelyService : public ILonelyService {
public:
    LonelyService() { Journal().push_back("new Lonely"); }

private:
    friend class engine::ContainerAccess;
    void Construct() { Journal().push_back("construct Lonely"); }
};

struct IOnRequestService {
    virtual ~IOnRequestService() = default;
};
struct IHelperService {
    virtual ~IHelperService() = default;
};
class HelperService : public IHelperService {
public:
    HelperService() { Journal().push_back("new Helper"); }

private:
    friend class engine::ContainerAccess;
    void Construct() { Journal().push_back("construct Helper"); }
};
class OnRequestService : public IOnRequestService {
public:
    OnRequestService() { Journal().push_back("new OnRequest"); }
    IHelperService* Helper() const { return _helper; }

private:
    friend class engine::ContainerAccess;
    // Makes Helper a dependency, so a request for this service has to create and construct Helper
    // too.
    void Construct(IHelperService& helper) {
        Journal().push_back("construct OnRequest");
        _helper = &helper;
    }
    IHelperService* _helper = nullptr;
};

// The journal is one static list shared by the whole test program. It is emptied before each test
// so that counts and indexes cover that test alone.
class ContainerComposition : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
};

// Comparing addresses in both directions shows that each service got the very object Resolve
// returns, not a second copy made to break the cycle.
TEST_F(ContainerComposition, TwoServicesThatNeedEachOtherReceiveEachOther) {
    engine::Container container;
    container.Bind<IMovementService, MovementService>().Eager();
    container.Bind<ICameraService, CameraService>();
    container.Bind<IControlService, ControlService>();
    ASSERT_TRUE(container.Compose());

    // Resolve returns the interface type. The cast reaches the concrete accessors and gives null
    // for any other implementation, hence the asserts before the pointers are used.
    auto* movement = dynamic_cast<MovementService*>(container.Resolve<IMovementService>());
    auto* camera = dynamic_cast<CameraService*>(container.Resolve<ICameraService>());
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(movement->Camera(), camera);
    EXPECT_EQ(camera->Movement(), movement);
    EXPECT_EQ(movement->Constructs(), 1);
    EXPECT_EQ(camera->Constructs(), 1);
}

TEST_F(ContainerComposition, EveryObjectIsCreatedBeforeAnyConstructRuns) {
    engine::Container container;
    container.Bind<IMovementService, MovementService>().Eager();
    container.Bind<ICameraService, CameraService>();
    container.Bind<IControlService, ControlService>();
    ASSERT_TRUE(container.Compose());

    // Three services with two lines each. This has to be an ASSERT, because the loops below index
    // up to 5 and must not run on a shorter journal.
    ASSERT_EQ(Journal().size(), 6u);
    // rfind with position 0 can match only at the start, so it works as a prefix test: "new
    // Camera" gives 0, while "construct Camera" gives npos. The order among the three creations is
    // left open.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Journal()[i].rfind("new ", 0), 0u) << Journal()[i];
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(Journal()[i].rfind("construct ", 0), 0u) << Journal()[i];
}

TEST_F(ContainerComposition, ACollaboratorOutsideTheCycleIsConstructedFirst) {
    // Bound last on purpose: registration order must not decide this.
    engine::Container container;
    container.Bind<IMovementService, MovementService>().Eager();
    container.Bind<ICameraService, CameraService>().Eager();
    container.Bind<IControlService, ControlService>().Eager();
    ASSERT_TRUE(container.Compose());

    auto* movement = dynamic_cast<MovementService*>(container.Resolve<IMovementService>());
    ASSERT_NE(movement, nullptr);
    // SawReadyControl was recorded inside Movement's Construct, so it proves Control was usable at
    // that moment. The journal check below confirms the same order from outside.
    EXPECT_TRUE(movement->SawReadyControl());
    EXPECT_LT(JournalIndex("construct Control"), JournalIndex("construct Movement"));
}

// Nothing is resolved here, so both lines can only come from Compose.
TEST_F(ContainerComposition, AnEagerServiceNobodyAsksForIsCreatedAndConstructed) {
    engine::Container container;
    container.Bind<ILonelyService, LonelyService>().Eager();
    ASSERT_TRUE(container.Compose());
    EXPECT_EQ(JournalCount("new Lonely"), 1);
    EXPECT_EQ(JournalCount("construct Lonely"), 1);
}

TEST_F(ContainerComposition, AnOnRequestServiceIsCreatedOnlyWhenAskedFor) {
    engine::Container container;
    // The eager service gives Compose something to create, so the two absences below are about
    // OnRequest and Helper and not about a composition that did nothing.
    container.Bind<ILonelyService, LonelyService>().Eager();
    container.Bind<IOnRequestService, OnRequestService>();
    container.Bind<IHelperService, HelperService>();
    ASSERT_TRUE(container.Compose());
    EXPECT_FALSE(JournalHas("new OnRequest"));
    EXPECT_FALSE(JournalHas("new Helper"));

    // Drops the lines written by Compose, so that the four expected below belong to the request
    // alone.
    Journal().clear();
    auto* service = dynamic_cast<OnRequestService*>(container.Resolve<IOnRequestService>());
    ASSERT_NE(service, nullptr);
    // Helper was already made for OnRequest. Resolving it again returns that object and adds no
    // line, which the size check after it relies on.
    EXPECT_EQ(service->Helper(), container.Resolve<IHelperService>());
    // Asked for later, the same rule holds: both exist before either Construct.
    ASSERT_EQ(Journal().size(), 4u);
    // The later of the two creations must come before the earlier of the two Construct calls. With
    // creations at 0 and 1 and constructs at 2 and 3, this compares 1 with 2. Which object is
    // created first does not matter.
    EXPECT_LT(std::max(JournalIndex("new OnRequest"), JournalIndex("new Helper")),
              std::min(JournalIndex("construct OnRequest"), JournalIndex("construct Helper")));
    // No cycle here, so the dependency is finished before the service that needs it.
    EXPECT_LT(JournalIndex("construct Helper"), JournalIndex("construct OnRequest"));
}

// Only Movement is marked Eager. Camera and Control are reached through its Construct parameters,
// and no Resolve call is made, so their lines show that Compose follows dependencies.
TEST_F(ContainerComposition, AnOnRequestServiceAnEagerOneNeedsIsCreatedAtComposition) {
    engine::Container container;
    container.Bind<IMovementService, MovementService>().Eager();
    container.Bind<ICameraService, CameraService>();
    container.Bind<IControlService, ControlService>();
    ASSERT_TRUE(container.Compose());
    EXPECT_EQ(JournalCount("construct Camera"), 1);
    EXPECT_EQ(JournalCount("construct Control"), 1);
}

struct IHubService {
    virtual ~IHubService() = default;
};
class HubService : public IHubService {
public:
    HubService() { Journal().push_back("new Hub"); }

private:
    friend class engine::ContainerAccess;
    void Construct() { Journal().push_back("construct Hub"); }
};
// Each N is a distinct type, which gives several independent services with the same dependency
// from one definition. They have no interface and are bound as themselves.
template <int N>
class SpokeService {
public:
    IHubService* Hub() const { return _hub; }

private:
    friend class engine::ContainerAccess;
    void Construct(IHubService& hub) { _hub = &hub; }
    IHubService* _hub = nullptr;
};

// The hub is asked for by two eager spokes during Compose, twice directly, and once more for a
// spoke created later. All of them must meet the same object, constructed one time.
TEST_F(ContainerComposition, ConstructRunsOnceHoweverManyAskForTheService) {
    engine::Container container;
    container.Bind<IHubService, HubService>();
    container.Bind<SpokeService<1>>().Eager();
    container.Bind<SpokeService<2>>().Eager();
    // Left without Eager so that it is created after composition, when the hub already exists and
    // must be reused.
    container.Bind<SpokeService<3>>();
    ASSERT_TRUE(container.Compose());
    auto* hub = container.Resolve<IHubService>();
    container.Resolve<IHubService>();
    auto* late = container.Resolve<SpokeService<3>>();
    ASSERT_NE(late, nullptr);

    EXPECT_EQ(container.Resolve<SpokeService<1>>()->Hub(), hub);
    EXPECT_EQ(container.Resolve<SpokeService<2>>()->Hub(), hub);
    EXPECT_EQ(late->Hub(), hub);
    EXPECT_EQ(JournalCount("new Hub"), 1);
    EXPECT_EQ(JournalCount("construct Hub"), 1);
}

struct IPingService {
    virtual ~IPingService() = default;
};
struct IPongService {
    virtual ~IPongService() = default;
};
// The two interfaces are separate bases, so an IPingService pointer and an IPongService pointer to
// one object hold different addresses.
class PingPongService : public IPingService, public IPongService {
public:
    PingPongService() { Journal().push_back("new PingPong"); }

private:
    friend class engine::ContainerAccess;
    void Construct() { Journal().push_back("construct PingPong"); }
};

// Only the first binding is eager. The second must find the object made for the first, because
// sharing goes by implementation class and not by interface.
TEST_F(ContainerComposition, InterfacesBoundToOneImplementationShareItsObject) {
    engine::Container container;
    container.Bind<IPingService, PingPongService>().Eager();
    container.Bind<IPongService, PingPongService>();
    ASSERT_TRUE(container.Compose());
    auto* ping = container.Resolve<IPingService>();
    auto* pong = container.Resolve<IPongService>();
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(pong, nullptr);
    // The second base sits at another address, so this also checks the pointer is adjusted.
    EXPECT_EQ(dynamic_cast<PingPongService*>(ping), dynamic_cast<PingPongService*>(pong));
    // Going through void* compares raw addresses, without the conversions the compiler would apply
    // to typed pointers. The expected value is the IPongService part of the object reached through
    // ping.
    EXPECT_EQ(static_cast<void*>(pong),
              static_cast<void*>(static_cast<IPongService*>(dynamic_cast<PingPongService*>(ping))));
    EXPECT_EQ(JournalCount("new PingPong"), 1);
    EXPECT_EQ(JournalCount("construct PingPong"), 1);
}

// Has no Construct and no friend declaration. The destructor writes to the journal so that a test
// can see when the container lets go of the object.
struct PlainService {
    PlainService() { Journal().push_back("new Plain"); }
    ~PlainService() { Journal().push_back("delete Plain"); }
    int value = 7;
};

// The inner braces end the container's life before the last check. The object must survive until
// then and be deleted once, by the container that created it.
TEST_F(ContainerComposition, AClassWithoutConstructIsBoundAsItselfAndCreated) {
    {
        engine::Container container;
        container.Bind<PlainService>();
        ASSERT_TRUE(container.Compose());
        auto* plain = container.Resolve<PlainService>();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->value, 7);
        EXPECT_FALSE(JournalHas("delete Plain"));
    }
    EXPECT_EQ(JournalCount("delete Plain"), 1);
}

struct StageConfig {
    std::string sceneName;
};
struct GoldConfig {
    int reward = 0;
};
struct IGoldService {
    virtual ~IGoldService() = default;
};
class GoldService : public IGoldService {
public:
    const GoldConfig* Config() const { return _config; }
    std::vector<StageConfig>* Stages() const { return _stages; }

private:
    friend class engine::ContainerAccess;
    // Takes one record as const and one as mutable, and keeps their addresses so that a test can
    // check identity. Both must outlive the service.
    void Construct(const GoldConfig& config, std::vector<StageConfig>& stages) {
        _config = &config;
        _stages = &stages;
    }
    const GoldConfig* _config = nullptr;
    std::vector<StageConfig>* _stages = nullptr;
};
// Records are only handed out; a Construct of theirs is none of the container's business.
struct RecordWithConstruct {
    int constructs = 0;
    void Construct() { ++constructs; }
};

TEST_F(ContainerComposition, InstanceBindingsHandOutTheBoundObjectItself) {
    // These locals are declared before the container, so they are destroyed after it, and the
    // addresses held by the container and the service stay valid.
    GoldConfig gold{25};
    std::vector<StageConfig> stages{{"stage-01"}, {"stage-02"}};
    RecordWithConstruct record;
    engine::Container container;
    container.BindInstance(gold);
    container.BindInstance(stages);
    container.BindInstance(record);
    container.Bind<IGoldService, GoldService>().Eager();
    ASSERT_TRUE(container.Compose());

    auto* service = dynamic_cast<GoldService*>(container.Resolve<IGoldService>());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Config(), &gold);
    EXPECT_EQ(service->Stages(), &stages);
    EXPECT_EQ(container.Resolve<GoldConfig>(), &gold);
    EXPECT_EQ(container.Resolve<std::vector<StageConfig>>(), &stages);
    EXPECT_EQ(container.Resolve<RecordWithConstruct>(), &record);
    // The container calls Construct on services it creates, but a bound instance is passed on
    // untouched even when it has a method of that name.
    EXPECT_EQ(record.constructs, 0);
}

// GoldService normally needs a GoldConfig and a stage list, and neither is bound. Compose still
// succeeds, since a bound object is not constructed and its parameters are not looked up. The null
// Config confirms it.
TEST_F(ContainerComposition, AnExistingObjectCanBeBoundAsAnInterface) {
    GoldService existing;
    engine::Container container;
    container.BindInstance<IGoldService>(existing);
    ASSERT_TRUE(container.Compose());
    EXPECT_EQ(container.Resolve<IGoldService>(), &existing);
    EXPECT_EQ(existing.Config(), nullptr);
}

// Binds nothing and just records that it ran. It holds a reference to the caller's list, so that
// list must outlive the installer.
class OrderInstaller : public engine::Installer {
public:
    OrderInstaller(std::string name, std::vector<std::string>& order)
        : _name(std::move(name)), _order(order) {}
    void InstallBindings(engine::Container&) override { _order.push_back(_name); }

private:
    std::string _name;
    std::vector<std::string>& _order;
};

class GoldInstaller : public engine::Installer {
public:
    // Bound by address as a member, so the installer has to outlive any container it was installed
    // into.
    GoldConfig config{40};
    void InstallBindings(engine::Container& container) override {
        container.BindInstance(config);
        container.Bind<IGoldService, GoldService>().Eager();
    }
};

TEST_F(ContainerComposition, InstallersRunInListOrder) {
    std::vector<std::string> order;
    OrderInstaller a("a", order), b("b", order), c("c", order);
    engine::Container container;
    container.Install({&c, &a, &b});
    // Install accepts a vector as well as a braced list, and a second call carries on after the
    // first. The lists c, a, b and b, c therefore give c, a, b, b, c, with repeated installers run
    // again.
    std::vector<engine::Installer*> more{&b, &c};
    container.Install(more);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b", "b", "c"}));
}

TEST_F(ContainerComposition, AnInstallersBindingsAreUsedByComposition) {
    GoldInstaller installer;
    std::vector<StageConfig> stages{{"stage-01"}};
    engine::Container container;
    // The installer binds only the config and the service. The stage list that GoldService also
    // needs comes from here, so bindings from both sources have to combine.
    container.BindInstance(stages);
    container.Install({&installer});
    ASSERT_TRUE(container.Compose());
    auto* gold = dynamic_cast<GoldService*>(container.Resolve<IGoldService>());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Config(), &installer.config);
}

// First is eager and created by Compose, while Second is created later by Resolve. Deletion runs
// in reverse order of creation, so a service outlives those created after it. Neither constructor
// writes a line, which leaves just the two deletions in the journal.
TEST_F(ContainerComposition, ServicesAreDestroyedWithTheContainerNewestFirst) {
    struct First {
        ~First() { Journal().push_back("delete First"); }
    };
    struct Second {
        ~Second() { Journal().push_back("delete Second"); }
    };
    {
        engine::Container container;
        container.Bind<First>().Eager();
        container.Bind<Second>();
        ASSERT_TRUE(container.Compose());
        ASSERT_NE(container.Resolve<Second>(), nullptr);
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"delete Second", "delete First"}));
}

}  // namespace
