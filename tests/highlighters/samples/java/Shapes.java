/*
 * A small class hierarchy, as a realistic Java source.
 */
package org.example.shapes;

import java.util.ArrayList;
import java.util.List;

/**
 * A shape with an area and a name.
 */
public abstract class Shape implements Comparable<Shape> {
    private static int created = 0;
    protected final String name;

    protected Shape(String name) {
        this.name = name;
        created++;
    }

    public abstract double area();

    @Override
    public int compareTo(Shape other) {
        return Double.compare(area(), other.area());
    }

    public static int count() {
        return created;
    }

    /** A circle of a given radius. */
    public static final class Circle extends Shape {
        private final double radius;

        public Circle(double radius) {
            super("circle");
            if (radius < 0.0) {
                throw new IllegalArgumentException("negative radius: " + radius);
            }
            this.radius = radius;
        }

        @Override
        public double area() {
            return Math.PI * radius * radius;
        }
    }

    public static void main(String[] args) throws Exception {
        List<Shape> shapes = new ArrayList<>();
        for (int i = 0; i < 10; i++) {
            shapes.add(new Circle(i * 1.5e-1));
        }
        long mask = 0xFFFFL >>> 4;
        char sep = '\t';
        synchronized (shapes) {
            shapes.sort(null);
        }
        System.out.println("shapes: " + count() + sep + (mask & 0x0F)); // print the total
    }
}
