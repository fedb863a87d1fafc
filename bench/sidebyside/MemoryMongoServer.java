// mongo-java-server with its in-memory backend on 127.0.0.1:<port>, a target
// for the side-by-side benchmark only. Run as a single-file program:
//   java -cp '<jars>/*' MemoryMongoServer.java <port>
// It serves until the process is ended.
import de.bwaldvogel.mongo.MongoServer;
import de.bwaldvogel.mongo.backend.memory.MemoryBackend;

public class MemoryMongoServer {
    public static void main(String[] args) throws InterruptedException {
        MongoServer server = new MongoServer(new MemoryBackend());
        server.bind("127.0.0.1", Integer.parseInt(args[0]));
        System.out.println("listening on " + server.getLocalAddress());
        Runtime.getRuntime().addShutdownHook(new Thread(server::shutdownNow));
        Thread.currentThread().join();
    }
}
